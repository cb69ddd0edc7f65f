/*
 * Keeps one header per staff and matches the column to the score. A sync moves each reusable
 * header from the old list into a new one, creates those that are absent, wires each to its lane
 * and drops what is left over. Positions come later, through applyLayout, which pairs header and
 * layout row by index, so both must follow the same staff order.
 */
#include "products/nox/editor/TrackHeadersArea.h"

#include "products/nox/editor/TrackHeader.h"
#include "products/nox/editor/TrackLane.h"
#include "products/nox/editor/TrackLanesArea.h"
#include "products/nox/editor/TrackLayoutManager.h"
#include "products/nox/editor/TrackListByStaff.h"
#include "products/nox/editor/TracksArea.h"
#include "products/nox/model/StaffType.h"

namespace nox
{
TrackHeadersArea::TrackHeadersArea (TrackLayoutManager& rows) : layout (rows)
{
}

TrackHeadersArea::~TrackHeadersArea() = default;

void TrackHeadersArea::syncFromScore (Score& score, TrackLanesArea& lanes, INoxara& noxara, TrackStyleSvc& styles)
{
    // Filled in staff-list order, so a reordered score reorders the headers without rebuilding
    // them.
    std::vector<std::unique_ptr<TrackHeader>> synced;
    if (const auto staffList = score.findStaffList())
    {
        for (const auto& staffTree : *staffList)
        {
            if (! staffTree.hasType (Staff::STAFF))
                continue;

            // Taking the header out of the old list means a second staff with the same id cannot
            // receive it again. Staves without an id all look for -1.
            auto header = extractTrackHeader (staffTree.getProperty (Staff::id, -1));
            if (header == nullptr)
            {
                header = std::make_unique<TrackHeader> (Staff (staffTree), score, noxara, styles);
                addAndMakeVisible (*header);
            }

            // The lanes were synced over the same staves, so the staff's own lane is usually at
            // the same place: no search per staff, and staves that share an id (or have none)
            // each get their own lane rather than the first lane of the id.
            auto* lane = lanes.getTrackLaneAt (static_cast<int> (synced.size()));
            // ValueTree comparison asks whether both handles share the same node, not whether
            // their contents match. A lane of another staff at this place leads to the search by
            // tree.
            if (lane == nullptr || lane->getStaff().tree != staffTree)
                lane = lanes.getTrackLane (staffTree);
            header->setTrackLane (lane);
            // Audio staves get no roll port, as their header shows no keyboard.
            if (lane != nullptr && StaffType::fromString (staffTree[Staff::staffType].toString()).value != StaffType::audio)
                header->setRollPort (&lane->getRollPort());
            header->syncContentFromTrack();
            synced.push_back (std::move (header));
        }
    }

    // Only headers that no staff claimed are still in the old list. They leave the component here,
    // before the assignment below destroys them.
    for (auto& gone : headers)
        removeChildComponent (gone.get());

    headers = std::move (synced);
}

std::unique_ptr<TrackHeader> TrackHeadersArea::extractTrackHeader (int staffId)
{
    return takeTrackOfStaff (headers, staffId);
}

TrackHeader* TrackHeadersArea::getHeader (int index) const
{
    if (index < 0 || index >= getNumHeaders())
        return nullptr;
    return headers[static_cast<size_t> (index)].get();
}

void TrackHeadersArea::applyLayout (int index)
{
    auto* header = getHeader (index);
    // The rows may be fewer than the headers, so the index is checked against both.
    if (header == nullptr || index >= static_cast<int> (layout.rows.size()))
        return;

    const auto& row = layout.rows[static_cast<size_t> (index)];
    header->setBounds (0, row.viewY, getWidth(), row.height);
    // Run even if the bounds did not change, so that the overlay follows the staff's current lane
    // mode.
    header->syncFromTrack();
}

void TrackHeadersArea::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (TracksArea::editorBackgroundColour));
}
} // namespace nox
