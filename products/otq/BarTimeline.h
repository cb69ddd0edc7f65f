#pragma once

#include "products/otq/Poser.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace otq
{
// The bar numbers and lengths of a bar list, read once, with the location arithmetic of the
// walking-bass model. Work that converts many locations over the same bars (a whole line)
// keeps one instead of reading the tree on every step.
class BarTimeline
{
public:
    BarTimeline() = default;

    // From a BAR_LIST tree; an invalid tree gives a timeline without bars.
    explicit BarTimeline (const juce::ValueTree& barList);

    bool hasBar (int barNumber) const;

    // The greatest bar number, 0 when there is no positive one.
    int getLastBarNumber() const { return lastBarNumber; }

    // pos plus the lengths of the bars listed before the first bar numbered `bar` (of all
    // bars when none has that number).
    int locationToTicks (int bar, int pos) const;

    // The bar that holds the tick, with the ticks left over as position. Ticks past the end
    // stay in the highest-numbered bar (or, when no bar number is positive, in the last bar
    // listed); without bars the result is bar 1 with the ticks unchanged.
    Poser ticksToLocation (int ticks) const;

    // The lengths of all bars numbered below `bar`, plus pos, mapped back with ticksToLocation.
    Poser getRealLocation (int bar, int pos) const;

private:
    Poser ticksToLocation (std::int64_t ticks) const;

    struct Entry
    {
        int number;
        int length;
    };

    // Every question is answered without walking the bars, so that a line over n bars costs
    // n steps, not n squared.
    std::vector<Entry> bars;
    std::vector<std::int64_t> lengthBefore;              // of the bars listed before each, and of all at the end
    std::unordered_map<int, size_t> firstIndexOfNumber;
    std::vector<int> sortedNumbers;                      // every bar number, ascending
    std::vector<std::int64_t> lengthBelowSorted;         // of the bars before each in that order
    size_t lastBarIndex = 0;                             // the first bar numbered lastBarNumber, or the last listed
    bool lengthsGrow = true;                             // no negative length: lengthBefore never falls
    int lastBarNumber = 0;
};
} // namespace otq
