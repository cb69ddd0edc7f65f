#pragma once

#include "products/nox/model/CameraState.h"

namespace nox
{
// The key editor's settings for one score (window placement, active tool, vertical zoom,
// camera and snapping), kept in the score's metadata so they travel with the score.
// A handle on a KEY_EDITOR_STATE tree; constructing it fills the defaults.
class KeyEditorState
{
public:
    static const juce::Identifier KEY_EDITOR_STATE;
    static const juce::Identifier openNearMouse;
    static const juce::Identifier activeTool;
    static const juce::Identifier windowState;
    static const juce::Identifier globalVerticalZoom;

    explicit KeyEditorState (juce::ValueTree tree);

    // Writes each default that is missing: openNearMouse true, the pointer tool, and snapping
    // off at sixteenths. No window placement: without one the window opens at the mouse.
    void ensureDefaults();

    juce::ValueTree getOrCreateSnapSettings();
    CameraState getOrCreateCameraState();

    // 1 when missing or 0.
    float getGlobalVerticalZoom() const;

    juce::ValueTree tree;
};
} // namespace nox
