#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace nox
{
// A plain copy of a score's bar list (ids, lengths, start positions) that finds bars by
// halving instead of walking the tree. The editor asks for positions per note per paint, so
// these lookups must not grow with the score.
//
// It listens to the score tree and rebuilds itself on the next lookup after any change to the
// bars; a bar appended at the end, or a change to the last bar, only updates the last entry,
// so building a score bar by bar stays linear. Where the bars' own values break the order that
// halving needs (ids out of order, missing or negative lengths), the lookups walk the copy one
// bar at a time, exactly as a walk over the tree would.
class BarIndex : private juce::ValueTree::Listener
{
public:
    struct Entry
    {
        juce::ValueTree tree;
        int id = -1;
        int length = -1;
        int globalPos = 0;
        // Sum of the lengths of the bars before this one.
        juce::int64 start = 0;
        // The furthest tick that this bar or any before it reaches (start plus a length that
        // is not negative); it never falls along the list.
        juce::int64 reach = 0;
        // Whether the list up to and including this bar keeps each order.
        bool idsAscending = true;
        bool globalPosAscending = true;
        bool lengthsNonNegative = true;
    };

    explicit BarIndex (juce::ValueTree scoreTree);
    ~BarIndex() override;

    BarIndex (const BarIndex&) = delete;
    BarIndex& operator= (const BarIndex&) = delete;

    bool watches (const juce::ValueTree& scoreTree) const { return score == scoreTree; }

    int size();
    const Entry& operator[] (int index);

    // The first bar with that id, or -1.
    int indexOfId (int barId);

    // The last bar passed before the first bar whose start lies beyond the ticks (the last bar
    // when none does), or -1 when there is none.
    int indexAtTicks (int ticks);

    // The first bar whose reach (see Entry) is at or beyond the ticks; size() when none is.
    int firstIndexReaching (juce::int64 ticks);

    // Whether bar starts never fall along the list, so that indexAtTicks halves.
    bool hasAscendingStarts();

    // The bar in which a position counted from the start of the bar at `index` really lies,
    // walking forwards over bar lengths (or backwards from the bar before for a negative
    // position). Returns -1 when the walk leaves the list; `pos` always receives the position
    // left at the end of the walk.
    int findRealBar (int index, int& pos);

    // Sum of all lengths, a missing length counting -1.
    juce::int64 getTotalLength();

private:
    void ensureBuilt();
    void append (const juce::ValueTree& bar);
    bool isBarList (const juce::ValueTree& tree) const;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;
    void valueTreeParentChanged (juce::ValueTree&) override {}
    void valueTreeRedirected (juce::ValueTree&) override { dirty = true; }

    juce::ValueTree score;
    juce::ValueTree barList;
    std::vector<Entry> entries;
    bool dirty = true;
};
} // namespace nox
