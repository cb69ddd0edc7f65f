#include "products/otq/Bar.h"
#include "products/otq/BarTimeline.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
namespace bar_timeline_test
{
namespace
{
otq::BarTimeline timelineOf (const std::vector<std::pair<int, int>>& numbersAndLengths)
{
    juce::ValueTree list ("BAR_LIST");
    for (const auto& [number, length] : numbersAndLengths)
    {
        otq::Bar bar;
        bar.setBarNumber (number);
        bar.setLength (length);
        list.appendChild (bar.tree, nullptr);
    }
    return otq::BarTimeline (list);
}

// The timeline answers from tables built once; these are the answers a walk over the bars gives,
// for the plain case and for the malformed lists a hand-edited score can produce.
TEST (BarTimelineTest, TicksAndLocationsAsAWalkOverTheBarsGivesThem)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> bars;
        int ticks;
        int expectedBar, expectedPosition;
    };
    const Case toLocation[] {
        { "first bar", { { 1, 1024 }, { 2, 512 }, { 3, 1024 } }, 0, 1, 0 },
        { "a bar's start", { { 1, 1024 }, { 2, 512 }, { 3, 1024 } }, 1024, 2, 0 },
        { "a bar's last tick", { { 1, 1024 }, { 2, 512 }, { 3, 1024 } }, 1535, 2, 511 },
        { "past the end", { { 1, 1024 }, { 2, 512 }, { 3, 1024 } }, 5000, 3, 3464 },
        { "before the start", { { 1, 1024 }, { 2, 512 } }, -5, 1, -5 },
        { "highest number listed first", { { 5, 100 }, { 3, 200 }, { 5, 300 }, { 4, 50 } }, 150, 5, 150 },
        { "a negative length", { { 1, 100 }, { 2, -50 }, { 3, 100 } }, 120, 3, 70 },
        { "no bars", {}, 7, 1, 7 },
    };
    for (const auto& c : toLocation)
    {
        SCOPED_TRACE (c.name);
        const auto location = timelineOf (c.bars).ticksToLocation (c.ticks);
        EXPECT_EQ (location.bar, c.expectedBar);
        EXPECT_EQ (location.position, c.expectedPosition);
    }

    const auto plain = timelineOf ({ { 1, 1024 }, { 2, 512 }, { 3, 1024 } });
    EXPECT_EQ (plain.locationToTicks (3, 10), 1546);
    EXPECT_EQ (plain.locationToTicks (9, 5), 2565) << "a missing bar counts every bar";
    EXPECT_TRUE (plain.hasBar (2));
    EXPECT_FALSE (plain.hasBar (4));
    EXPECT_EQ (plain.getRealLocation (2, 600).bar, 3);
    EXPECT_EQ (plain.getRealLocation (2, 600).position, 88);

    // Bars out of number order, one number twice: the first of a number counts for
    // locationToTicks, every lower number for getRealLocation.
    const auto unordered = timelineOf ({ { 5, 100 }, { 3, 200 }, { 5, 300 }, { 4, 50 } });
    EXPECT_EQ (unordered.locationToTicks (4, 0), 600);
    EXPECT_EQ (unordered.locationToTicks (5, 1), 1);
    EXPECT_EQ (unordered.getRealLocation (5, 0).position, 250);
    EXPECT_EQ (unordered.getLastBarNumber(), 5);

    const auto none = timelineOf ({});
    EXPECT_FALSE (none.hasBar (1));
    EXPECT_EQ (none.locationToTicks (1, 5), 5);
    EXPECT_EQ (none.getRealLocation (2, 5).position, 5);
}
} // namespace
} // namespace bar_timeline_test
} // namespace
