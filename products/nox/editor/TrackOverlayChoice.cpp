/*
 * Reads a staff's overlay choice in two steps, the stored mode and then the configured lane behind
 * it, without creating metadata or changing anything.
 */
#include "products/nox/editor/TrackOverlayChoice.h"

#include "products/nox/lanes/AuMod.h"
#include "products/nox/model/StaffMetaData.h"

#include <cstdint>

namespace nox
{
LaneType::Value TrackOverlayChoice::modeOf (const Staff& staff)
{
    const auto meta = staff.findStaffMetaData();
    if (! meta.has_value())
        return LaneType::none;

    return static_cast<LaneType::Value> (LaneType::fromString ((*meta)[StaffMetaData::showLane].toString()).value);
}

// Without metadata the search still runs, for controller 0. Only the configured side is narrowed
// to signed 8 bits, so a controlNum of 200 is found by a stored -56.
int TrackOverlayChoice::automationLaneIdOf (const Staff& staff, const au::AuMod& auMod)
{
    const auto meta = staff.findStaffMetaData();
    const int control = meta.has_value() ? static_cast<int> (meta->getProperty (StaffMetaData::automationLaneControl, 0)) : 0;

    for (const auto& config : auMod.laneConfigs)
        if (static_cast<std::int8_t> (config.controlNum) == control)
            return config.laneId;

    return 0;
}

LaneType::Value TrackOverlayChoice::shownOverlayOf (const Staff& staff, const au::AuMod& auMod)
{
    const auto mode = modeOf (staff);
    // Only automation depends on the configuration; the other modes pass through unchanged.
    if (mode == LaneType::automation && automationLaneIdOf (staff, auMod) == 0)
        return LaneType::none;
    return mode;
}
} // namespace nox
