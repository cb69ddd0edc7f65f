#pragma once

#include "products/otq/Bar.h"
#include "products/otq/BarTimeline.h"
#include "products/otq/Poser.h"
#include "products/otq/Staff.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace otq
{
// The walking-bass tool's model of the fetched passage: its bars and, per selected staff, the
// chords found and the notes generated. A handle: copies share the tree.
class Score
{
public:
    static const juce::Identifier SCORE;
    static const juce::Identifier BAR_LIST;
    static const juce::Identifier STAFF_LIST;
    static const juce::Identifier title;
    static const juce::Identifier fileName;
    static const juce::Identifier soundSet;
    static const juce::Identifier duration;

    Score();
    explicit Score (juce::ValueTree tree);

    // Created when missing.
    juce::ValueTree getBarList();
    juce::ValueTree getStaffList();
    std::optional<juce::ValueTree> findBarList() const;

    void addBar (Bar bar);
    void addStaff (Staff staff);

    // The first bar with that number.
    std::optional<Bar> findBar (int barNumber) const;

    // A snapshot of the bars for converting many locations at once.
    BarTimeline getTimeline() const;

    // The greatest bar number, 0 when there is no positive one.
    int findLastBarNumber() const;

    // pos plus the lengths of the bars listed before the first bar numbered `bar` (of all
    // bars when none has that number).
    int locationToTicks (int bar, int pos) const;
    int locationToTicks (const Poser& location) const;

    // The bar that holds the tick, with the ticks left over as position. Ticks past the end
    // stay in the highest-numbered bar (or, when no bar number is positive, in the last bar
    // listed); without bars the result is bar 1 with the ticks unchanged.
    Poser ticksToLocation (int ticks) const;

    // Carries a position that runs past its bar into the bars that follow: the lengths of all
    // bars numbered below `bar`, plus pos, mapped back with ticksToLocation.
    Poser getRealLocation (int bar, int pos);

    // Ticks from b to a.
    int ticksDiff (const Poser& a, const Poser& b) const;

    // Removes both lists.
    void clear();

    juce::ValueTree tree;
};
} // namespace otq
