/*
 * Reads the horizontal camera from a CAMERA_STATE tree, with the zoom falling back to its default.
 */
#include "products/nox/core/CameraState.h"

namespace nox
{
const juce::Identifier CameraState::CAMERA_STATE ("CAMERA_STATE");
const juce::Identifier CameraState::zoomX ("zoomX");
const juce::Identifier CameraState::scrollX ("scrollX");

CameraState::CameraState (juce::ValueTree t)
    : tree (std::move (t))
{
}

float CameraState::getZoomX() const
{
    return static_cast<float> (static_cast<double> (tree.getProperty (zoomX, defaultZoomX)));
}

int CameraState::getScrollX() const
{
    // Rounds a fractional scroll, so 12.7 reads as 13; a missing key reads as 0.
    return juce::roundToInt (static_cast<double> (tree[scrollX]));
}
} // namespace nox
