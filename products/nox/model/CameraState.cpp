/*
 * Reads zoom and scroll from a camera's tree, keeping the zoom usable as a divisor.
 */
#include "products/nox/model/CameraState.h"

#include <cmath>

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
    // The check comes after narrowing to float, so a stored 1e-60, positive as a double but 0 as a
    // float, also gives the default.
    const auto stored = static_cast<float> (static_cast<double> (tree.getProperty (zoomX, defaultZoomX)));
    return std::isfinite (stored) && stored > 0.0f ? stored : defaultZoomX;
}

int CameraState::getScrollX() const
{
    return juce::roundToInt (static_cast<double> (tree[scrollX]));
}

float CameraState::getScrollXExact() const
{
    return static_cast<float> (static_cast<double> (tree[scrollX]));
}
} // namespace nox
