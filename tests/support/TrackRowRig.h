#pragma once

#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/editor/TrackHeader.h"
#include "products/nox/editor/TrackLane.h"
#include "products/nox/model/CameraState.h"
#include "products/nox/model/SnapSettings.h"
#include "support/FakeNoxara.h"

#include <memory>
#include <optional>

namespace quill::test
{
// The parts of one track row built as the tracks area builds them, on a faked main tool with
// real track styles: one bar of 4/4; staff 1 "Violin", staff 2 "Horn in F" (a style with an
// icon), staff 3 "Field recording", an audio staff without a file. The automation
// configuration has the expression lane (controller 11) as lane 2 and pitch bend as lane 3.
class TrackRowRig
{
public:
    TrackRowRig();

    nox::Staff staff (int id);
    // Writes the lane mode into the staff's metadata (`automationLaneControl` first, when given).
    void setLane (int id, const char* showLane, std::optional<int> control = std::nullopt);

    std::unique_ptr<nox::TrackHeader> header (int id, int width = 100, int height = 200);
    std::unique_ptr<nox::TrackLane> lane (int id, int width = 400, int height = 301);

    FakeNoxara noxara;
    nox::TrackStyleSvc styles;
    nox::CameraState camera { juce::ValueTree (nox::CameraState::CAMERA_STATE) };
    nox::SnapSettings snap { juce::ValueTree (nox::SnapSettings::SNAP_SETTINGS) };
};
} // namespace quill::test
