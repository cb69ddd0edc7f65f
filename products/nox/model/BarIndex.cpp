/*
 * Mirrors the bar list in a vector whose entries carry running values: summed lengths, the
 * furthest reach so far and whether each order still holds. The last entry therefore speaks for
 * the whole list, and a lookup reads its flags to choose between halving and walking. Lookups
 * first call ensureBuilt, which refills the vector when it is marked dirty. The tree callbacks
 * feed that flag: they patch the last entry where that is enough and otherwise mark the copy
 * dirty.
 */
#include "products/nox/model/BarIndex.h"

#include "products/nox/model/Bar.h"
#include "products/nox/model/Score.h"

#include <algorithm>

namespace nox
{
BarIndex::BarIndex (juce::ValueTree scoreTree)
    : score (std::move (scoreTree))
{
    score.addListener (this);
}

BarIndex::~BarIndex()
{
    score.removeListener (this);
}

int BarIndex::size()
{
    ensureBuilt();
    return static_cast<int> (entries.size());
}

// The index is not range-checked, so it must lie in 0 to size() - 1. The reference points into the
// vector and ends with the next rebuild or append, so do not hold it across changes to the bars.
const BarIndex::Entry& BarIndex::operator[] (int index)
{
    ensureBuilt();
    return entries[static_cast<size_t> (index)];
}

int BarIndex::indexOfId (int barId)
{
    ensureBuilt();

    if (entries.empty())
        return -1;

    if (entries.back().idsAscending)
    {
        // Equal ids count as ascending, and lower_bound lands on the first of them: ids 3, 3, 5
        // searched for 3 give index 0, the same as the walk below.
        const auto found = std::lower_bound (entries.begin(), entries.end(), barId,
                                             [] (const Entry& e, int id) { return e.id < id; });

        if (found != entries.end() && found->id == barId)
            return static_cast<int> (found - entries.begin());

        return -1;
    }

    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id == barId)
            return static_cast<int> (i);

    return -1;
}

int BarIndex::indexAtTicks (int ticks)
{
    ensureBuilt();

    if (entries.empty())
        return -1;

    if (entries.back().globalPosAscending)
    {
        // One before the first later start: with starts 0, 480, 960, tick 500 gives index 1, and
        // tick -5 gives -1.
        const auto beyond = std::upper_bound (entries.begin(), entries.end(), ticks,
                                              [] (int t, const Entry& e) { return t < e.globalPos; });
        return static_cast<int> (beyond - entries.begin()) - 1;
    }

    int candidate = -1;

    // The walk stops at the first start beyond the ticks even if a later bar starts earlier:
    // starts 0, 960, 480 with tick 500 give index 0.
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].globalPos > ticks)
            break;

        candidate = static_cast<int> (i);
    }

    return candidate;
}

int BarIndex::firstIndexReaching (juce::int64 ticks)
{
    ensureBuilt();
    // Halving needs no order flag here, because reach is a running maximum.
    const auto found = std::lower_bound (entries.begin(), entries.end(), ticks,
                                         [] (const Entry& e, juce::int64 t) { return e.reach < t; });
    return static_cast<int> (found - entries.begin());
}

bool BarIndex::hasAscendingStarts()
{
    ensureBuilt();
    return entries.empty() || entries.back().globalPosAscending;
}

int BarIndex::findRealBar (int index, int& pos)
{
    ensureBuilt();
    const auto count = static_cast<int> (entries.size());

    if (index < 0 || index >= count)
        return -1;

    if (! entries.back().lengthsNonNegative)
    {
        // Lengths that run backwards: walk bar by bar.
        if (pos >= 0)
        {
            for (auto i = index; i < count; ++i)
            {
                // A missing length is -1, so stepping over such a bar raises pos by one tick
                // instead of lowering it.
                if (pos < entries[static_cast<size_t> (i)].length)
                    return i;

                pos -= entries[static_cast<size_t> (i)].length;
            }

            return -1;
        }

        for (auto i = index - 1; i >= 0; --i)
        {
            pos += entries[static_cast<size_t> (i)].length;

            if (pos >= 0)
                return i;
        }

        return -1;
    }

    // With no negative length the bar starts never fall, so the walk's stop is found by halving
    // over the summed lengths: the target lies `pos` ticks after the start of bar `index`.
    const auto target = entries[static_cast<size_t> (index)].start + pos;
    // With three bars of 480, index 0 and pos 1000 give bar 2 and pos 40, while pos 1500 leaves
    // the list with pos 60. From index 2, pos -500 gives target 460, so bar 0 and pos 460.
    const auto total = getTotalLength();

    if (pos >= 0)
    {
        if (target >= total)
        {
            pos = static_cast<int> (target - total);
            return -1;
        }

        // The first bar from `index` on whose end lies beyond the target.
        const auto first = entries.begin() + index;
        // The target lies below the total, so the last bar's end is beyond it and a bar is found.
        // A bar of length 0 is passed over, since its end is not beyond its own start.
        const auto found = std::upper_bound (first, entries.end(), target,
                                             [] (juce::int64 t, const Entry& e) { return t < e.start + e.length; });
        pos = static_cast<int> (target - found->start);
        return static_cast<int> (found - entries.begin());
    }

    // The last bar before `index` that starts at or before the target.
    const auto end = entries.begin() + index;
    const auto beyond = std::upper_bound (entries.begin(), end, target,
                                          [] (juce::int64 t, const Entry& e) { return t < e.start; });

    if (beyond == entries.begin())
    {
        pos = static_cast<int> (target);
        return -1;
    }

    const auto found = beyond - 1;
    pos = static_cast<int> (target - found->start);
    return static_cast<int> (found - entries.begin());
}

juce::int64 BarIndex::getTotalLength()
{
    ensureBuilt();
    return entries.empty() ? 0 : entries.back().start + entries.back().length;
}

void BarIndex::ensureBuilt()
{
    if (! dirty)
        return;

    entries.clear();
    // Without a bar list this is an invalid tree with no children, so the copy stays empty until a
    // list is added.
    barList = score.getChildWithName (Score::BARLIST);

    for (const auto& bar : barList)
        append (bar);

    dirty = false;
}

void BarIndex::append (const juce::ValueTree& bar)
{
    const Bar handle (bar);
    Entry entry;
    entry.tree = bar;
    entry.id = handle.getId();
    entry.length = handle.getLength();
    entry.globalPos = handle.getGlobalPos();
    entry.lengthsNonNegative = entry.length >= 0;
    entry.reach = static_cast<juce::int64> (entry.globalPos) + std::max (entry.length, 0);

    if (! entries.empty())
    {
        // This reference points into the vector, so everything taken from it must be read before
        // push_back, which may move the entries.
        const auto& previous = entries.back();
        entry.start = previous.start + previous.length;
        entry.idsAscending = previous.idsAscending && previous.id <= entry.id;
        entry.globalPosAscending = previous.globalPosAscending && previous.globalPos <= entry.globalPos;
        entry.lengthsNonNegative = entry.lengthsNonNegative && previous.lengthsNonNegative;
        entry.reach = std::max (entry.reach, previous.reach);
    }

    entries.push_back (entry);
}

bool BarIndex::isBarList (const juce::ValueTree& tree) const
{
    // Two invalid trees compare equal, so without the validity test a tree with no parent would
    // match a missing bar list.
    return tree.isValid() && tree == barList;
}

void BarIndex::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (dirty || ! isBarList (tree.getParent()))
        return;

    if (property != Bar::id && property != Bar::length && property != Bar::globalPos)
        return;

    // Building a score sets the length and start of the bar it has just appended.
    if (! entries.empty() && entries.back().tree == tree)
    {
        // The new entry is derived again from the one before it. A change further up shifts the
        // sums of all later entries, so it needs a full rebuild.
        entries.pop_back();
        append (tree);
        return;
    }

    dirty = true;
}

void BarIndex::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    if (dirty)
        return;

    if (isBarList (parent))
    {
        // Appending is right only if the child is the last one and the copy holds exactly the bars
        // before it.
        const auto appended = parent.getChild (parent.getNumChildren() - 1) == child
                           && static_cast<int> (entries.size()) == parent.getNumChildren() - 1;

        if (appended)
            append (child);
        else
            dirty = true;

        return;
    }

    if (parent == score && child.hasType (Score::BARLIST))
        dirty = true;
}

void BarIndex::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    // Removing the list itself also counts, since the copy still holds a handle on it and must
    // look it up again.
    if (isBarList (parent) || (parent == score && child.hasType (Score::BARLIST)))
        dirty = true;
}

void BarIndex::valueTreeChildOrderChanged (juce::ValueTree& parent, int, int)
{
    if (isBarList (parent))
        dirty = true;
}
} // namespace nox
