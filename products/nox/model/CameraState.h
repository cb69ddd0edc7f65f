#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace nox
{
// A view's horizontal camera: zoom in pixels per tick and the tick at its left edge.
// A handle on a CAMERA_STATE tree; copies share it.
class CameraState
{
public:
    static const juce::Identifier CAMERA_STATE;
    static const juce::Identifier zoomX;
    static const juce::Identifier scrollX;

    static constexpr float defaultZoomX = 0.15625f;

    explicit CameraState (juce::ValueTree tree);

    // The default zoom when none is stored, and when the stored one is not a positive finite
    // number: every mapping divides by it.
    float getZoomX() const;
    // Rounded to the nearest tick (ties to even); 0 when none is stored.
    int getScrollX() const;
    // As stored, not rounded; 0 when none is stored.
    float getScrollXExact() const;

    juce::ValueTree tree;
};
} // namespace nox
