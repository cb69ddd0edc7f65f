/*
 * Runs one table of juce::vars through varToInt, including values of the wrong kind or out of
 * range, which must still give a defined int.
 */
#include "products/crv/VarToInt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
namespace var_to_int_test
{
namespace
{
TEST (VarToInt, ReadsEveryKindOfJsonValueAsAnInt)
{
    struct Case
    {
        const char* what;
        juce::var value;
        int expected;
    };

    // 0x100000005 is 2^32 + 5, so its low 32 bits give 5, whereas doubles out of range stop at the
    // nearest limit. A bool gives 0 even when true.
    const Case cases[] = {
        { "int", 1234, 1234 },
        { "negative int", -7, -7 },
        { "64-bit integer keeps its low 32 bits", juce::var ((juce::int64) 0x100000005LL), 5 },
        { "double toward zero", 2.9, 2 },
        { "negative double toward zero", -2.9, -2 },
        { "double above the range", 1.0e12, std::numeric_limits<int>::max() },
        { "double below the range", -1.0e12, std::numeric_limits<int>::min() },
        { "not a number", std::nan (""), 0 },
        { "leading integer of a text", "42 beats", 42 },
        { "text without a number", "beat", 0 },
        { "bool", true, 0 },
        { "void", juce::var(), 0 },
        { "array", juce::Array<juce::var> { 3 }, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (crv::varToInt (c.value), c.expected) << c.what;
}
} // namespace
} // namespace var_to_int_test
} // namespace
