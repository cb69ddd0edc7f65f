/*
 * Runs literal inputs through JsonText and compares the juce::var or text that comes back. The
 * groups cover numbers too long or too large for their type, bytes that may not be UTF-8, and
 * nesting around JsonText::maxDepth. A refused text shows up as a void var from the one-argument
 * parse, or as a failed result from the overload that fills a var.
 */
#include "engine/utils/JsonText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

namespace
{
namespace json_text_test
{
namespace
{
TEST (JsonTextTest, LongIntegersAreReadAsTheNearestDouble)
{
    struct Case
    {
        const char* json;
        juce::var expected;
    };

    // Eighteen digits are expected as an int64, nineteen as a double, although 1234567890123456789
    // would still fit an int64. Magnitudes beyond a double end at its maximum instead of infinity,
    // a huge negative exponent gives 0, and quoted digits stay a string.
    const Case cases[] {
        { R"({"n": 123456789012345678})", juce::var ((juce::int64) 123456789012345678LL) },
        { R"({"n": 1234567890123456789})", juce::var (1234567890123456789.0) },
        { R"({"n": -9223372036854775808})", juce::var (-9223372036854775808.0) },
        { R"({"n": 99999999999999999999999.5e2})", juce::var (99999999999999999999999.5e2) },
        { R"({"n": 1)" "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "0000000000000000000000000000000000000000})",
          juce::var (std::numeric_limits<double>::max()) },
        { R"({"n": "12345678901234567890123"})", juce::var ("12345678901234567890123") },
        { R"({"n": 1e3012345678})", juce::var (std::numeric_limits<double>::max()) },
        { R"({"n": 25e-00001})", juce::var (2.5) },
        { R"({"n": 1e-3012345678})", juce::var (0.0) },
    };

    for (const auto& c : cases)
    {
        const auto parsed = JsonText::parse (c.json);
        ASSERT_TRUE (parsed.isObject()) << c.json;
        EXPECT_EQ (parsed["n"], c.expected) << c.json;
    }

    // The long number stands after the string, so it reads correctly only if the end of the string
    // was found in the right place.
    EXPECT_DOUBLE_EQ ((double) JsonText::parse (R"({"n": "\"", "m": 12345678901234567890})")["m"], 12345678901234567890.0)
        << "an escaped quote does not end the string";
    EXPECT_DOUBLE_EQ ((double) JsonText::parse (R"({"s": '"', "m": 12345678901234567890})")["m"], 12345678901234567890.0)
        << "a double quote inside a single-quoted string starts no string";

}

TEST (JsonTextTest, ReceivedBytesBecomeTextOnlyWhenTheyAreUtf8)
{
    // C3 A9 is a complete two-byte character. B3 is a continuation byte with no lead byte, and a
    // final C3 lacks its second byte: one bad byte empties the whole text.
    const std::pair<std::string, juce::String> cases[] {
        { "{\"a\": 1}", "{\"a\": 1}" },
        { "\"\xc3\xa9\"", juce::String (juce::CharPointer_UTF8 ("\"\xc3\xa9\"")) },
        { "{\"n\": \xb3\xb3\xb3}", "" },
        { "\"\xc3", "" },
        { "", "" },
    };

    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ (JsonText::textFromBytes (bytes.data(), bytes.size()), expected) << bytes;
}

TEST (JsonTextTest, NestingBeyondTheLimitIsRefusedAndWithinItRead)
{
    // nested (3) gives "[[[]]]", so depth counts the arrays open at once.
    const auto nested = [] (int depth) { return juce::String::repeatedString ("[", depth) + juce::String::repeatedString ("]", depth); };

    juce::var result;
    EXPECT_TRUE (JsonText::parse (nested (JsonText::maxDepth), result).wasOk());
    EXPECT_TRUE (result.isArray());

    EXPECT_TRUE (JsonText::parse (nested (JsonText::maxDepth + 1), result).failed());
    EXPECT_TRUE (JsonText::parse (juce::String::repeatedString ("{\"a\":[", 200000)).isVoid()) << "a stack's worth of nesting";
    EXPECT_TRUE (JsonText::parse (R"(["[[[[", "{{{{"])").isArray()) << "brackets inside strings do not nest";
    EXPECT_TRUE (JsonText::parse ("[-o222222222222222222]").isVoid()) << "a minus before no digit is no number";
    // A space between the minus and its digits is accepted, and a minus inside a string is left
    // alone.
    EXPECT_EQ (JsonText::parse ("[- 12, \"-x\"]")[0], juce::var (-12));
}
} // namespace
} // namespace json_text_test
} // namespace
