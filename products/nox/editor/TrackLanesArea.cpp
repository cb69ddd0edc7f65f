/*
 * Owns the track lanes and matches them to the score's staves. syncFromScore builds a new list
 * around the lanes that can be kept; applyLayout later puts a lane on the row with the same index
 * in the shared layout, so lanes and rows must follow the same staff order. A new lane has no
 * bounds until that second step.
 */
#include "products/nox/editor/TrackLanesArea.h"

#include "products/nox/editor/TrackLane.h"
#include "products/nox/editor/TrackLayoutManager.h"
#include "products/nox/editor/TrackListByStaff.h"
#include "products/nox/editor/TracksArea.h"

namespace nox
{
namespace
{
int trackLanesStaffIdOf (const juce::ValueTree& staffTree)
{
    return staffTree.getProperty (Staff::id, -1);
}
} // namespace

TrackLanesArea::TrackLanesArea (INoxara& tools, TrackLayoutManager& rows, LaneContext laneContext, TrackStyleSvc& trackStyles)
    : noxara (tools), context (std::move (laneContext)), styles (trackStyles), layout (rows)
{
}

TrackLanesArea::~TrackLanesArea()
{
    // The lanes go before the tool pointer and the layout they were given.
    lanes.clear();
}

void TrackLanesArea::syncFromScore (Score& score, INoxara& tools)
{
    // Lanes move from the old list to this one in score order. With lanes for staves 1, 2, 3 and a
    // score of 3, 1, 4, lanes 3 and 1 are moved, 4 is created and 2 stays behind in the old list.
    std::vector<std::unique_ptr<TrackLane>> synced;
    if (const auto staffList = score.findStaffList())
    {
        for (const auto& staffTree : *staffList)
        {
            if (! staffTree.hasType (Staff::STAFF))
                continue;

            auto lane = extractTrackLane (trackLanesStaffIdOf (staffTree));
            if (lane == nullptr)
            {
                lane = std::make_unique<TrackLane> (Staff (staffTree), tools, context, rollGridTool, styles);
                // A kept lane is still a child component, so only a new one is added. The callback
                // runs before the lane is in the member list, so getTrackLane cannot find it yet.
                addAndMakeVisible (*lane);
                if (onTrackLaneAdded)
                    onTrackLaneAdded (*lane);
            }
            synced.push_back (std::move (lane));
        }
    }

    // What is left belongs to staves that are gone.
    for (auto& gone : lanes)
        removeChildComponent (gone.get());

    // Replacing the list destroys the lanes still in it.
    lanes = std::move (synced);
}

// Moves ownership only: the lane stays a child component of this area.
std::unique_ptr<TrackLane> TrackLanesArea::extractTrackLane (int staffId)
{
    return takeTrackOfStaff (lanes, staffId);
}

void TrackLanesArea::forEachLane (const std::function<void (TrackLane&)>& visit)
{
    for (auto& lane : lanes)
        if (lane != nullptr)
            visit (*lane);
}

// The pointers turn null once a later sync destroys their lanes, so test them before use.
std::vector<juce::Component::SafePointer<TrackLane>> TrackLanesArea::getTrackLanePtrs() const
{
    std::vector<juce::Component::SafePointer<TrackLane>> pointers;
    pointers.reserve (lanes.size());
    for (const auto& lane : lanes)
        pointers.emplace_back (lane.get());
    return pointers;
}

TrackLane* TrackLanesArea::getTrackLane (const juce::ValueTree& staffTree) const
{
    const auto staffId = trackLanesStaffIdOf (staffTree);
    for (const auto& lane : lanes)
        if (lane != nullptr && lane->getStaff().tree.isValid() && lane->getStaff().getId() == staffId)
            return lane.get();
    return nullptr;
}

TrackLane* TrackLanesArea::getTrackLaneAt (int index) const
{
    if (index < 0 || index >= getNumTracks())
        return nullptr;
    return lanes[static_cast<size_t> (index)].get();
}

void TrackLanesArea::applyLayout (int index)
{
    // The rows date from the last layOut and may be fewer than the lanes after a sync.
    if (index < 0 || index >= getNumTracks() || index >= static_cast<int> (layout.rows.size()))
        return;

    if (auto& lane = lanes[static_cast<size_t> (index)])
    {
        // viewY has the scroll offset taken off already and is negative for a row that starts
        // above the view.
        const auto& row = layout.rows[static_cast<size_t> (index)];
        lane->setBounds (0, row.viewY, getWidth(), row.height);
    }
}

void TrackLanesArea::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (TracksArea::editorBackgroundColour));
}

void TrackLanesArea::paintOverChildren (juce::Graphics& g)
{
    paintToolHints (g);
}
} // namespace nox
