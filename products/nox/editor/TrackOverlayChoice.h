#pragma once

#include "products/nox/model/LaneType.h"
#include "products/nox/model/Staff.h"

namespace nox::au
{
class AuMod;
}

namespace nox
{
// Which overlay a staff's row shows over its piano roll, read from the staff's metadata
// (`showLane`, `automationLaneControl`) and the automation configuration. The track lane shows
// the overlay and its header the matching overlay header, so both ask here.
class TrackOverlayChoice
{
public:
    // "None" when the staff has no metadata; a text that is none of the three names (in exact
    // case) counts as "None".
    static LaneType::Value modeOf (const Staff& staff);

    // The id of the configured lane that "Automation" shows: the first whose controller, read
    // as a signed 8-bit value, equals `automationLaneControl` (0 when missing); 0 when there is
    // none or its id is 0, which shows no overlay.
    static int automationLaneIdOf (const Staff& staff, const au::AuMod& auMod);

    // What is shown: "Automation" without a configured lane counts as "None".
    static LaneType::Value shownOverlayOf (const Staff& staff, const au::AuMod& auMod);
};
} // namespace nox
