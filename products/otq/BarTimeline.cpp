/*
 * Turns a bar list into running sums and lookup tables, then converts between locations and ticks
 * by searching them. One set of sums follows the listed order and serves locationToTicks and
 * ticksToLocation; the other follows ascending bar numbers and serves getRealLocation.
 */
#include "products/otq/BarTimeline.h"

#include "products/otq/Bar.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace otq
{
namespace
{
// Sums run wide, so that no bar list, however malformed, overflows them.
int saturate (std::int64_t ticks)
{
    return (int) juce::jlimit<std::int64_t> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), ticks);
}
} // namespace

BarTimeline::BarTimeline (const juce::ValueTree& barList)
{
    // The leading 0 makes lengthBefore one longer than bars, so lengthBefore[i + 1] is the end of
    // bar i.
    lengthBefore.push_back (0);

    for (const auto& child : barList)
    {
        const Bar bar { child };
        bars.push_back ({ bar.getBarNumber(), bar.getLength() });
        lastBarNumber = juce::jmax (lastBarNumber, bars.back().number);
        // try_emplace keeps the first index when a bar number repeats.
        firstIndexOfNumber.try_emplace (bars.back().number, bars.size() - 1);
        lengthBefore.push_back (lengthBefore.back() + bars.back().length);
        lengthsGrow = lengthsGrow && bars.back().length >= 0;
    }

    if (bars.empty())
        return;

    const auto last = firstIndexOfNumber.find (lastBarNumber);
    lastBarIndex = last != firstIndexOfNumber.end() ? last->second : bars.size() - 1;

    std::vector<size_t> order (bars.size());
    std::iota (order.begin(), order.end(), size_t { 0 });
    std::stable_sort (order.begin(), order.end(), [this] (size_t a, size_t b) { return bars[a].number < bars[b].number; });
    lengthBelowSorted.push_back (0);
    for (const auto i : order)
    {
        sortedNumbers.push_back (bars[i].number);
        lengthBelowSorted.push_back (lengthBelowSorted.back() + bars[i].length);
    }
}

bool BarTimeline::hasBar (int barNumber) const
{
    return firstIndexOfNumber.count (barNumber) > 0;
}

int BarTimeline::locationToTicks (int bar, int pos) const
{
    const auto found = firstIndexOfNumber.find (bar);
    const auto before = found != firstIndexOfNumber.end() ? lengthBefore[found->second] : lengthBefore.back();
    return saturate (before + pos);
}

Poser BarTimeline::ticksToLocation (int ticks) const
{
    return ticksToLocation ((std::int64_t) ticks);
}

Poser BarTimeline::ticksToLocation (std::int64_t ticks) const
{
    if (bars.empty())
        return { 1, saturate (ticks) };

    // The bar is the first whose end lies beyond the tick, but never one after the
    // highest-numbered bar.
    size_t i = 0;
    if (lengthsGrow)
    {
        // With bars 1 and 2 of lengths 100 and 200 the ends are 100 and 300. Tick 100 is bar 2,
        // position 0, and tick 350 is held in bar 2 at position 250.
        const auto end = std::upper_bound (lengthBefore.begin() + 1, lengthBefore.end(), ticks);
        i = (size_t) (end - (lengthBefore.begin() + 1));
    }
    else
    {
        // A negative length leaves the ends unsorted, which rules out the binary search.
        while (i < bars.size() && lengthBefore[i + 1] <= ticks)
            ++i;
    }
    i = std::min (i, lastBarIndex);

    return { bars[i].number, saturate (ticks - lengthBefore[i]) };
}

Poser BarTimeline::getRealLocation (int bar, int pos) const
{
    // With those same bars, bar 1 at position 150 becomes bar 2 at 50. A number above them all
    // takes the full sum, 300.
    const auto below = (size_t) (std::lower_bound (sortedNumbers.begin(), sortedNumbers.end(), bar) - sortedNumbers.begin());
    const auto ticks = (lengthBelowSorted.empty() ? 0 : lengthBelowSorted[below]) + pos;
    return ticksToLocation (ticks);
}
} // namespace otq
