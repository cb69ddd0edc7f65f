#pragma once

#include "products/nox/model/CameraState.h"

namespace nox
{
// The arrangement view's camera and snapping, kept with the tool's state.
// A handle on the ARRANGEMENT_STATE tree; copies share it.
class ArrangementState
{
public:
    static const juce::Identifier ARRANGEMENT_STATE;

    explicit ArrangementState (juce::ValueTree tree);

    CameraState getOrCreateCameraState();
    // No defaults are written here: readers of the snap settings supply their own.
    juce::ValueTree getOrCreateSnapSettings();

    juce::ValueTree tree;
};
} // namespace nox
