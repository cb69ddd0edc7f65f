#include "engine/gfx/Numbers.h"

#include <gtest/gtest.h>

namespace
{
TEST (NumbersTest, LeadingIntegerOfText)
{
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
