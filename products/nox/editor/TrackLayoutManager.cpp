/*
 * Turns a staff list into row heights and those into row positions and scroll limits.
 * resolveHeights is static and keeps nothing; layOut takes its result, or any other heights, and
 * replaces the whole stored layout. Both sides count one gap after each row, the last included,
 * and must keep doing so for the heights to suit the view.
 */
#include "products/nox/editor/TrackLayoutManager.h"

#include "products/nox/model/HeightMode.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/StaffMetaData.h"

#include <algorithm>
#include <cmath>

namespace nox
{
std::vector<int> TrackLayoutManager::resolveHeights (const juce::ValueTree& staffList, int availableHeight)
{
    std::vector<int> heights;
    if (! staffList.isValid())
        return heights;

    // 0 stands for an auto-fit row until the share is known.
    int fixedTotal = 0, autoCount = 0, staffCount = 0;
    for (const auto& child : staffList)
    {
        if (! child.hasType (Staff::STAFF))
            continue;

        ++staffCount;
        const auto meta = child.getChildWithName (StaffMetaData::STAFF_META_DATA);
        const auto fixed = meta.isValid()
                           && HeightMode::fromString (meta[StaffMetaData::keyEditorHeightMode].toString()).value
                                  == HeightMode::fixed;
        if (fixed)
        {
            // The minimum keeps a fixed height above 0, so it cannot be mistaken for the auto-fit
            // marker.
            const auto height = std::max (static_cast<int> (meta[StaffMetaData::keyEditorFixedHeight]), minRowHeight);
            fixedTotal += height;
            heights.push_back (height);
        }
        else
        {
            ++autoCount;
            heights.push_back (0);
        }
    }

    int autoHeight = minRowHeight;
    if (autoCount > 0)
    {
        // With 600 px, one fixed row of 200 and two auto-fit rows, the share is (600 - 200 - 3) /
        // 2 = 198.5, which becomes 198. A small or negative share ends at the minimum height.
        const auto share = static_cast<float> (availableHeight - fixedTotal - staffCount * rowGap)
                           / static_cast<float> (autoCount);
        // The default rounding mode rounds halves to even.
        autoHeight = std::max (static_cast<int> (std::nearbyint (share)), minRowHeight);
    }

    for (auto& h : heights)
        if (h == 0)
            h = autoHeight;

    return heights;
}

void TrackLayoutManager::reset()
{
    firstRowHeight = 0;
    contentHeight = 0;
    maxScrollY = 0;
    scrollNeeded = false;
    rows.clear();
}

void TrackLayoutManager::buildRows (const std::vector<int>& heights, int topInset, int scrollY)
{
    rows.clear();
    rows.reserve (heights.size());
    auto y = topInset;
    for (const auto h : heights)
    {
        // Repeats the minimum for heights that did not come from resolveHeights.
        const auto height = std::max (h, minRowHeight);
        rows.push_back ({ y, y - scrollY, height });
        y += height + rowGap;
    }
    contentHeight = y;
}

void TrackLayoutManager::layOut (const std::vector<int>& heights, int topInset, int scrollY, int viewHeight, int& scrollOffset)
{
    reset();
    buildRows (heights, topInset, scrollY);
    scrollNeeded = contentHeight > viewHeight;
    maxScrollY = std::max (contentHeight - viewHeight, 0);
    firstRowHeight = rows.empty() ? 0 : rows.front().height;

    // The offset is both input and output. Heights 300 and 300 with an inset of 20 in a view of
    // 500 put the rows at 20 and 321 and end the content at 622, so an offset of 200 is cut to
    // 122.
    scrollOffset = scrollNeeded ? std::clamp (scrollOffset, 0, maxScrollY) : 0;
    // Replaces the viewY from buildRows, which could not know the clamped offset: the rows above
    // land at -102 and 199.
    for (auto& row : rows)
        row.viewY = row.y - scrollOffset;
}
} // namespace nox
