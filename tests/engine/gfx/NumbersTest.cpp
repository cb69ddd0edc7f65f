/*
 * Checks reading numbers from the start of a text and writing them with a fixed count of decimals,
 * whatever decimal sign the locale uses.
 */
#include "engine/gfx/Numbers.h"

#include "support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

namespace
{
namespace numbers_test
{
namespace
{
TEST (NumbersTest, LeadingIntegerOfText)
{
    // Leading spaces and a sign are accepted, and reading stops at the first character that does
    // not fit, so "4.9" gives 4 without rounding. Text with no number gives 0.
    const std::pair<const char*, int> cases[] { { "12abc", 12 }, { "xyz", 0 }, { "", 0 },
                                                { "  -7 bars", -7 }, { "+3", 3 }, { "4.9", 4 } };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (gfx::stringToInt (text), expected) << text;
}

TEST (NumbersTest, LeadingDecimalNumberOfText)
{
    const std::pair<const char*, float> cases[] { { "-0.25", -0.25f }, { "3.5kg", 3.5f }, { "abc", 0.0f },
                                                  { "1e3", 1000.0f }, { "0.1", 0.1f }, { "", 0.0f } };
    for (const auto& [text, expected] : cases)
        EXPECT_FLOAT_EQ (gfx::stringToDouble (text), expected) << text;
}
} // namespace

namespace
{
TEST (NumbersTest, FixedDecimalsWithAPointInAnyLocale)
{
    // 0.125 and 7.5 are exact in binary and lie halfway, so they go to the even digit: 0.12 and 8.
    // A negative value that rounds to zero keeps its sign.
    const struct
    {
        double value;
        int decimals;
        const char* expected;
    } cases[] { { 240.0, 2, "240.00" }, { 27.5, 2, "27.50" }, { -3.25, 2, "-3.25" }, { 0.125, 2, "0.12" },
                { 4.2000003, 2, "4.20" }, { -0.004, 2, "-0.00" }, { 7.5, 0, "8" }, { 1.0 / 3.0, 4, "0.3333" } };

    const auto check = [&] {
        for (const auto& c : cases)
            EXPECT_EQ (gfx::toFixed (c.value, c.decimals), c.expected) << c.value;
    };
    check();

    // Stays alive to the end of the test, so the second run of the same cases happens under the
    // comma locale.
    quill::test::CommaDecimalLocale comma;
    ASSERT_TRUE (comma.isActive());
    check();
}
} // namespace
} // namespace numbers_test
} // namespace
