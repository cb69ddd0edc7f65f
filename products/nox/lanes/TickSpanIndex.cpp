/*
 * Finds the spans meeting a tick range with two binary searches over spans sorted by start, then a
 * scan between the two bounds. Tree callbacks just set the stale flag, so a burst of edits costs
 * one rebuild. Lookups answer from the last rebuild without testing the flag; the owner checks
 * isStale first.
 */
#include "products/nox/lanes/TickSpanIndex.h"

#include "products/nox/model/Bar.h"
#include "products/nox/model/Note.h"

#include <algorithm>

namespace nox::roll
{
namespace
{
// Notes and bars decide where notes lie; staves, lists and the score itself carry them.
bool tickSpanIndexWatches (const juce::ValueTree& tree)
{
    return tree.hasType (Note::NOTE) || tree.hasType (Bar::BAR);
}
} // namespace

TickSpanIndex::TickSpanIndex (juce::ValueTree scoreTree, juce::ValueTree staffTree)
    : score (std::move (scoreTree)), staff (std::move (staffTree))
{
    score.addListener (this);
    staff.addListener (this);
}

TickSpanIndex::~TickSpanIndex()
{
    score.removeListener (this);
    staff.removeListener (this);
}

void TickSpanIndex::rebuild (std::vector<Span> spans)
{
    for (auto& span : spans)
        if (span.end < span.start)
            std::swap (span.start, span.end);

    std::stable_sort (spans.begin(), spans.end(), [] (const Span& a, const Span& b) { return a.start < b.start; });
    byStart = std::move (spans);
    reach.resize (byStart.size());

    // The running maximum cannot fall, which is what lets ordersMeeting search it by halving
    // although the ends themselves are unsorted.
    for (std::size_t i = 0; i < byStart.size(); ++i)
        reach[i] = i == 0 ? byStart[i].end : std::max (reach[i - 1], byStart[i].end);

    stale = false;
}

std::vector<int> TickSpanIndex::ordersMeeting (juce::int64 first, juce::int64 last) const
{
    std::vector<int> orders;

    if (last < first)
        return orders;

    // Spans starting after the range cannot meet it; before the first whose reach gets to the
    // range's start none can either.
    const auto stop = std::upper_bound (byStart.begin(), byStart.end(), last,
                                        [] (juce::int64 value, const Span& span) { return value < span.start; });
    const auto from = std::lower_bound (reach.begin(), reach.end(), first);
    const auto begin = byStart.begin() + (from - reach.begin());

    // A long early span keeps the reach high for those after it, so each end is still tested: with
    // [0, 100], [10, 20] and [30, 40], the range [50, 60] scans all three and keeps the first.
    for (auto it = begin; it < stop; ++it)
        if (it->end >= first)
            orders.push_back (it->order);

    // Hits come out by start tick; the caller needs them in painting order.
    std::sort (orders.begin(), orders.end());
    return orders;
}

void TickSpanIndex::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    if (tickSpanIndexWatches (tree))
        stale = true;
}

void TickSpanIndex::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&)
{
    // Not filtered by type, since an added list or staff can bring notes with it.
    stale = true;
}

void TickSpanIndex::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int)
{
    stale = true;
}

void TickSpanIndex::valueTreeChildOrderChanged (juce::ValueTree&, int, int)
{
    stale = true;
}

void TickSpanIndex::valueTreeRedirected (juce::ValueTree&)
{
    stale = true;
}
} // namespace nox::roll
