/*
 * Checks that TempoBpmViewRange corrects its bounds in the same way whether they come from text or
 * from the constructor, and that its text form can be read back.
 */
#include "products/nox/core/TempoBpmViewRange.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace tempo_bpm_view_range_test
{
namespace
{
TEST (TempoBpmViewRangeTest, ParsesText)
{
    // A negative lower bound becomes 0, then the upper is raised to at least lower + 20: "-5,10"
    // gives 0 and 20. Text without exactly two numbers gives 0 and 20. At the largest int, adding
    // 20 would overflow, so the upper bound stops there.
    const struct
    {
        const char* text;
        int lower, upper;
    } cases[] = {
        { "0,200", 0, 200 },
        { "-5,10", 0, 20 },
        { "50,60", 50, 70 },
        { "50,70", 50, 70 },
        { "120", 0, 20 },
        { "10,50,90", 0, 20 },
        { "", 0, 20 },
        { "a,b", 0, 20 },
        { "100,40", 100, 120 },
        { "2147483647,0", 2147483647, 2147483647 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto range = TempoBpmViewRange::fromString (c.text);
        EXPECT_EQ (range.getLower(), c.lower);
        EXPECT_EQ (range.getUpper(), c.upper);
        EXPECT_EQ (range.getMinSpan(), 20);
    }
}

TEST (TempoBpmViewRangeTest, ConstructorKeepsTheInvariant)
{
    // 60,79 spans 19, one short of the minimum, so the upper bound moves to 80.
    const struct
    {
        int lower, upper, expectedLower, expectedUpper;
    } cases[] = {
        { 100, 40, 100, 120 },
        { -30, 10, 0, 20 },
        { -30, 50, 0, 50 },
        { 0, 200, 0, 200 },
        { 60, 79, 60, 80 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.lower) + "," + juce::String (c.upper));
        const TempoBpmViewRange range (c.lower, c.upper);
        EXPECT_EQ (range.getLower(), c.expectedLower);
        EXPECT_EQ (range.getUpper(), c.expectedUpper);
    }

    EXPECT_EQ (TempoBpmViewRange (50, 70).toString(), "50,70");
    EXPECT_EQ (TempoBpmViewRange::fromString (TempoBpmViewRange (30, 95).toString()).toString(), "30,95");
}
} // namespace
} // namespace tempo_bpm_view_range_test
} // namespace
} // namespace nox
