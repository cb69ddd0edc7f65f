/*
 * Pins down how text and juce::var values become integers. Texts that fit an int must read the
 * same through LeadingInt, gfx::stringToInt, MetaDataValues::leadingInt and VarInt. Beyond the int
 * range the three LeadingInt readers part ways: one clamps, one wraps, one returns no value. The
 * VarInt tests then cover doubles, int64 values, booleans and void at both widths.
 */
#include "engine/utils/LeadingInt.h"
#include "engine/utils/VarInt.h"

#include "engine/gfx/Numbers.h"
#include "products/nox/codecs/MetaDataValues.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
namespace leading_int_test
{
namespace
{
constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

// Texts whose integer fits: every integer reader of the application reads them alike.
TEST (LeadingIntTest, EveryReaderReadsATextInRangeAlike)
{
    // Reading skips leading blanks, takes at most one sign and stops at the first character that
    // is not a digit. So "4.9" gives 4, and "+-5" gives 0 because the second sign is no digit.
    const std::pair<const char*, int> cases[] {
        { "12abc", 12 },       { "xyz", 0 },          { "", 0 },          { "  -7 bars", -7 },
        { "+3", 3 },           { " \t+41:", 41 },     { "4.9", 4 },       { "-", 0 },
        { "+-5", 0 },          { "2147483647", intMax }, { "-2147483648", intMin }, { "007", 7 },
    };

    for (const auto& [text, expected] : cases)
    {
        EXPECT_EQ (LeadingInt::clamped (text), expected) << text;
        EXPECT_EQ (LeadingInt::wrapped (text), expected) << text;
        // A text without digits yields 0 here, not an empty optional; only a number outside the
        // range yields nullopt.
        EXPECT_EQ (LeadingInt::inRange (text), std::optional<int> (expected)) << text;
        EXPECT_EQ (gfx::stringToInt (text), expected) << text;
        EXPECT_EQ (nox::score::io::MetaDataValues::leadingInt (text), expected) << text;
        EXPECT_EQ (VarInt::read (juce::var (text)), expected) << text;
    }
}

TEST (LeadingIntTest, DigitsBeyondTheIntRangeAreClampedWrappedOrRefused)
{
    struct Case
    {
        const char* text;
        int clamped;
        int wrapped;
    };

    // Wrapping keeps the low 32 bits: 2147483648 - 2^32 is intMin, -2147483649 + 2^32 is intMax,
    // and 4294967297 - 2^32 is 1.
    const Case cases[] {
        { "2147483648", intMax, intMin },
        { "-2147483649", intMin, intMax },
        { "4294967297", intMax, 1 },
        { "+99999999999999999999999999", intMax, (int) 0xE3FFFFFFu /* 10^26 - 1 modulo 2^32 */ },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (LeadingInt::clamped (c.text), c.clamped) << c.text;
        EXPECT_EQ (LeadingInt::wrapped (c.text), c.wrapped) << c.text;
        EXPECT_EQ (LeadingInt::inRange (c.text), std::nullopt) << c.text;
    }
}

TEST (VarIntTest, NumbersOutsideTheIntRangeNeverOverflow)
{
    // Doubles clamp and drop their fraction towards zero, while an int64 keeps its low 32 bits:
    // 0x100000005 becomes 5, not intMax. NaN has no nearest integer and gives 0.
    const std::pair<juce::var, int> cases[] {
        { juce::var (1e300), intMax },
        { juce::var (-1e300), intMin },
        { juce::var (std::numeric_limits<double>::quiet_NaN()), 0 },
        { juce::var (-2.9), -2 },
        { juce::var ((juce::int64) 0x100000005LL), 5 },
        { juce::var (true), 1 },
        { juce::var(), 0 },
    };

    for (const auto& [value, expected] : cases)
        EXPECT_EQ (VarInt::read (value), expected) << value.toString();
}

TEST (VarIntTest, NumbersOutsideTheInt64RangeNeverOverflow)
{
    constexpr auto max64 = std::numeric_limits<juce::int64>::max();
    constexpr auto min64 = std::numeric_limits<juce::int64>::min();
    // The largest int64, 2^63 - 1, has no exact double and rounds up to 2^63. A range check that
    // only refuses doubles greater than the converted maximum would therefore let 2^63 through to
    // an undefined cast. Strings clamp as well, and 0x100000005 stays whole at this width.
    const std::pair<juce::var, juce::int64> cases[] {
        { juce::var (1e300), max64 },
        { juce::var (9223372036854775808.0), max64 },      // 2^63, the first double beyond
        { juce::var (-9223372036854775808.0), min64 },     // -2^63 fits
        { juce::var (-1e300), min64 },
        { juce::var (std::numeric_limits<double>::quiet_NaN()), 0 },
        { juce::var (1.7e12), 1700000000000LL },
        { juce::var ((juce::int64) 0x100000005LL), 0x100000005LL },
        { juce::var ("99999999999999999999"), max64 },
        { juce::var ("-9223372036854775808"), min64 },
        { juce::var (" -12 ms"), -12 },
        { juce::var (false), 0 },
        { juce::var(), 0 },
    };

    for (const auto& [value, expected] : cases)
        EXPECT_EQ (VarInt::read64 (value), expected) << value.toString();
}
} // namespace
} // namespace leading_int_test
} // namespace
