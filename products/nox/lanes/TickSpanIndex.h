#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace nox::roll
{
// The tick spans of a lane's notes sorted by start, with the furthest end reached so far, so a
// paint finds the notes meeting its clip by halving instead of visiting every note. It listens
// to the score tree and to the notes' own staff (which need not hang in that score) and goes
// stale when a note or a bar changes, is added or removed (a bar moves every note after it);
// the owner rebuilds it before the next lookup.
class TickSpanIndex : private juce::ValueTree::Listener
{
public:
    struct Span
    {
        juce::int64 start = 0;
        juce::int64 end = 0;
        // The note's place in the owner's painting order.
        int order = 0;
    };

    TickSpanIndex (juce::ValueTree scoreTree, juce::ValueTree staffTree);
    ~TickSpanIndex() override;

    TickSpanIndex (const TickSpanIndex&) = delete;
    TickSpanIndex& operator= (const TickSpanIndex&) = delete;

    bool isStale() const { return stale; }
    void markStale() { stale = true; }
    // A span whose end lies before its start is taken the other way round.
    void rebuild (std::vector<Span> spans);

    // The orders of the spans that meet [first, last] (ends included), ascending.
    std::vector<int> ordersMeeting (juce::int64 first, juce::int64 last) const;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;

    juce::ValueTree score;
    juce::ValueTree staff;
    std::vector<Span> byStart;
    // reach[i]: the furthest end among byStart[0..i].
    std::vector<juce::int64> reach;
    bool stale = true;
};
} // namespace nox::roll
