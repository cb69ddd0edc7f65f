/*
 * Wraps an arrangement tree and hands out its camera and snap children, creating each on first
 * request.
 */
#include "products/nox/core/ArrangementState.h"

#include "products/nox/model/SnapSettings.h"

namespace nox
{
const juce::Identifier ArrangementState::ARRANGEMENT_STATE ("ARRANGEMENT_STATE");

ArrangementState::ArrangementState (juce::ValueTree t)
    : tree (std::move (t))
{
}

CameraState ArrangementState::getOrCreateCameraState()
{
    // Without an undo manager, creating the child adds no undo step.
    return CameraState (tree.getOrCreateChildWithName (CameraState::CAMERA_STATE, nullptr));
}

juce::ValueTree ArrangementState::getOrCreateSnapSettings()
{
    return tree.getOrCreateChildWithName (SnapSettings::SNAP_SETTINGS, nullptr);
}
} // namespace nox
