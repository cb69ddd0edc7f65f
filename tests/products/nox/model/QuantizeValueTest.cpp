/*
 * Tests how a note value with an optional tuplet is read from text such as "Eighth@3:2", turned
 * into ticks and written back. Parsing does not fail: an unknown resolution becomes sixteenths and
 * a malformed tuplet becomes 1:1, each without affecting the other part. The tuplet type is also
 * tested alone for its text and its display name.
 */
#include "products/nox/model/QuantizeValue.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace quantize_value_test
{
namespace
{
struct QuantizeCase
{
    const char* text;
    int resolution;
    int n, m;
    int ticks;
    const char* written;
};

TEST (QuantizeValueTest, ParsesTextIntoTicks)
{
    // A whole is 1024 ticks, divided by the resolution and then scaled by m/n with the fraction
    // dropped: an eighth is 128, and at 3:2 it is 85 (85.33). A quarter at 3:2 gives 170 from
    // 170.67, so this cuts off where a note's visual ticks would round up.
    const QuantizeCase cases[] = {
        { "Whole", 1, 1, 1, 1024, "Whole" },
        { "Half", 2, 1, 1, 512, "Half" },
        { "Quarter", 4, 1, 1, 256, "Quarter" },
        { "Eighth", 8, 1, 1, 128, "Eighth" },
        { "Sixteenth", 16, 1, 1, 64, "Sixteenth" },
        { "ThirtySecond", 32, 1, 1, 32, "ThirtySecond" },
        { "SixtyFourth", 64, 1, 1, 16, "SixtyFourth" },
        { "Eighth@3:2", 8, 3, 2, 85, "Eighth@3:2" },
        { "Sixteenth@3:2", 16, 3, 2, 42, "Sixteenth@3:2" },
        { "Sixteenth@5:4", 16, 5, 4, 51, "Sixteenth@5:4" },
        { "Quarter@3:2", 4, 3, 2, 170, "Quarter@3:2" },
        // Malformed tuplets fall back to none.
        { "Eighth@3", 8, 1, 1, 128, "Eighth" },
        { "Eighth@0:2", 8, 1, 1, 128, "Eighth" },
        { "Eighth@3:-1", 8, 1, 1, 128, "Eighth" },
        { "Eighth@", 8, 1, 1, 128, "Eighth" },
        // An equal tuplet is kept but neither written nor scaled.
        { "Eighth@2:2", 8, 2, 2, 128, "Eighth" },
        // Unknown or differently cased resolution texts give sixteenths.
        { "Sixteenths", 16, 1, 1, 64, "Sixteenth" },
        { "eighth", 16, 1, 1, 64, "Sixteenth" },
        { "", 16, 1, 1, 64, "Sixteenth" },
        { "@3:2", 16, 3, 2, 42, "Sixteenth@3:2" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto value = QuantizeValue::fromString (c.text);
        EXPECT_EQ (value.getResolution(), c.resolution);
        EXPECT_EQ (value.getTuplet().getN(), c.n);
        EXPECT_EQ (value.getTuplet().getM(), c.m);
        EXPECT_EQ (value.toTicks(), c.ticks);
        EXPECT_EQ (value.toString(), c.written);
    }
}

TEST (QuantizeValueTest, DefaultIsPlainSixteenths)
{
    const QuantizeValue value;
    EXPECT_EQ (value.toString(), "Sixteenth");
    EXPECT_EQ (value.toTicks(), 64);
}

TEST (QuantizeValueTest, ResolutionOutsideTheTableNeverDividesByZero)
{
    // Resolutions that are not in the table count as sixteenths. The tuplet still applies: 64 * 2
    // / 3 = 42.
    EXPECT_EQ (QuantizeValue (0, {}).toTicks(), 64);
    EXPECT_EQ (QuantizeValue (3, { 3, 2 }).toTicks(), 42);
}

TEST (QuantizeValueTest, HugeTupletNumbersStayInRange)
{
    // Scaling 1024 by 2147483647 does not fit in 32 bits. The exact result is left open; it just
    // has to stay positive.
    const auto value = QuantizeValue::fromString ("Whole@1:2147483647");
    EXPECT_GT (value.toTicks(), 0);
}

TEST (QuantizeValueTest, TupletTextsAndDisplayNames)
{
    // Display names exist for particular pairs, not for the first number alone: 3:4 is shown as
    // its own text. 1:1 and 2:2 both leave ticks unscaled, yet just 1:1 is shown as "None".
    const struct
    {
        const char* text;
        const char* written;
        const char* display;
    } cases[] = {
        { "1:1", "1:1", "None" },
        { "3:2", "3:2", "Triplet" },
        { "5:4", "5:4", "Quintuplet" },
        { "6:4", "6:4", "Sextuplet" },
        { "7:4", "7:4", "Septuplet" },
        { "9:8", "9:8", "Nonuplet" },
        { "3:4", "3:4", "3:4" },
        { "2:2", "2:2", "2:2" },
        { "3", "1:1", "None" },
        { "x:y", "1:1", "None" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto tuplet = QuantizeValue::Tuplet::fromString (c.text);
        EXPECT_EQ (tuplet.toString(), c.written);
        EXPECT_EQ (tuplet.toDisplayName(), c.display);
    }
}
} // namespace
} // namespace quantize_value_test
} // namespace
} // namespace nox
