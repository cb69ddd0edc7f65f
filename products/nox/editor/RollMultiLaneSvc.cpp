/*
 * Gives a tool one way to reach the piano-roll grids in a column of lanes. Lookups, repaints and
 * hints are forwarded to the lanes container, while selection and grid visits leave out audio
 * lanes. The class holds references to the container and to noxara, so both must outlive it.
 */
#include "products/nox/editor/RollMultiLaneSvc.h"

#include "products/nox/editor/TrackLane.h"
#include "products/nox/lanes/RollPort.h"
#include "products/nox/editor/TrackLanesArea.h"
#include "products/nox/lanes/RollGrid.h"
#include "products/nox/model/StaffType.h"

namespace nox
{
namespace
{
bool rollMultiLaneIsAudio (const TrackLane& lane)
{
    return StaffType::fromString (lane.getStaff().tree[Staff::staffType].toString()).value == StaffType::audio;
}
} // namespace

RollMultiLaneSvc::RollMultiLaneSvc (TrackLanesArea& container, INoxara& tools) : lanes (container), noxara (tools)
{
}

juce::Point<float> RollMultiLaneSvc::containerPointFromEvent (const juce::MouseEvent& e) const
{
    return e.getEventRelativeTo (&lanes).position;
}

void RollMultiLaneSvc::selectNotesInContainerRect (const juce::Rectangle<float>& rect, bool addToSelection)
{
    for (const auto& pointer : lanes.getTrackLanePtrs())
    {
        auto* listed = pointer.getComponent();
        if (listed == nullptr || rollMultiLaneIsAudio (*listed))
            continue;

        // The lane to act on is looked up by its staff's tree, so a listed lane whose staff no
        // longer resolves is skipped.
        auto* lane = lanes.getTrackLane (listed->getStaff().tree);
        if (lane == nullptr)
            continue;

        // Clips the rectangle to the lane and shifts it to the lane's own y: for a lane from y 100
        // to 180, 150 to 220 becomes 50 to 80. x stays as it is. A lane outside the rectangle
        // still gets the call, with an empty one.
        const auto bounds = lane->getBounds().toFloat();
        auto part = rect.getIntersection (bounds);
        if (part.isEmpty() && ! rect.intersects (bounds))
            part = {};
        else
            part = part.translated (0.0f, -bounds.getY());

        lane->getRollPort().getGrid().selectNotesWithinRect (part, addToSelection);
    }
}

void RollMultiLaneSvc::repaintContainer()
{
    lanes.repaint();
}

void RollMultiLaneSvc::repaintAllRollGrids()
{
    forEachRollGrid ([] (roll::RollGrid& grid) { grid.repaint(); });
}

void RollMultiLaneSvc::forEachRollGrid (const std::function<void (roll::RollGrid&)>& visit) const
{
    lanes.forEachLane ([&visit] (TrackLane& lane) {
        if (! rollMultiLaneIsAudio (lane))
            visit (lane.getRollPort().getGrid());
    });
}

void RollMultiLaneSvc::setHintsPainter (ToolCanvas::HintsPainter* painter)
{
    lanes.setHintsPainter (painter);
}

TrackLane* RollMultiLaneSvc::getTrackLane (const Staff& staff) const
{
    return lanes.getTrackLane (staff.tree);
}

// Audio lanes are not filtered out here, unlike in forEachRollGrid.
roll::RollPort* RollMultiLaneSvc::getRollPort (const Staff& staff) const
{
    auto* lane = getTrackLane (staff);
    return lane == nullptr ? nullptr : &lane->getRollPort();
}

ToolCanvas& RollMultiLaneSvc::getCanvas() const
{
    return lanes;
}
} // namespace nox
