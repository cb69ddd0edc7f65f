#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace nox
{
// The vertical layout of the key editor's track rows, one row per staff in staff-list order,
// each at least `minRowHeight` high with a 1-px gap below it. Read by both columns of the
// tracks area to place their headers and lanes.
class TrackLayoutManager
{
public:
    static constexpr int minRowHeight = 120;
    static constexpr int rowGap = 1;

    struct RowLayout
    {
        // Top of the row in content coordinates (the first row starts at the top inset).
        int y = 0;
        // Top of the row in the columns' coordinates: y minus the scroll offset.
        int viewY = 0;
        int height = 0;
    };

    // One height per STAFF of the list (which may be invalid): a staff whose metadata says
    // "Fixed" gets its fixed height (at least the minimum); the others share what the view
    // has left after the fixed rows and every row's gap, rounded half to even.
    static std::vector<int> resolveHeights (const juce::ValueTree& staffList, int availableHeight);

    // Lays the rows out and settles the scroll offset: clamped to [0, maxScrollY] when the
    // rows overflow the view, 0 otherwise.
    void layOut (const std::vector<int>& heights, int topInset, int scrollY, int viewHeight, int& scrollOffset);

    void reset();

    int firstRowHeight = 0;
    int contentHeight = 0;
    int maxScrollY = 0;
    bool scrollNeeded = false;
    std::vector<RowLayout> rows;

private:
    void buildRows (const std::vector<int>& heights, int topInset, int scrollY);
};
} // namespace nox
