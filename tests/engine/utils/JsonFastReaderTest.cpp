#include "engine/utils/JsonFastReader.h"
#include "engine/utils/JsonText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
namespace json_fast_reader_test
{
namespace
{
// Equal values of equal types all the way down: the framework's == calls 1 and 1.0 equal, and a
// reader that gave a double where the framework gives an int would change what the loaders read.
bool sameValue (const juce::var& a, const juce::var& b)
{
    if (a.isVoid() || b.isVoid())
        return a.isVoid() && b.isVoid();
    if (a.isBool() || b.isBool())
        return a.isBool() && b.isBool() && (bool) a == (bool) b;
    if (a.isInt() || b.isInt())
        return a.isInt() && b.isInt() && (int) a == (int) b;
    if (a.isInt64() || b.isInt64())
        return a.isInt64() && b.isInt64() && (juce::int64) a == (juce::int64) b;
    if (a.isDouble() || b.isDouble())
    {
        const double x = a, y = b;
        return a.isDouble() && b.isDouble() && std::memcmp (&x, &y, sizeof (x)) == 0;
    }
    if (a.isString() || b.isString())
        return a.isString() && b.isString() && a.toString() == b.toString();
    if (a.isArray() || b.isArray())
    {
        if (! a.isArray() || ! b.isArray() || a.size() != b.size())
            return false;
        for (int i = 0; i < a.size(); ++i)
            if (! sameValue (a[i], b[i]))
                return false;
        return true;
    }

    auto* x = a.getDynamicObject();
    auto* y = b.getDynamicObject();
    if (x == nullptr || y == nullptr || x->getProperties().size() != y->getProperties().size())
        return false;
    for (int i = 0; i < x->getProperties().size(); ++i)
        if (x->getProperties().getName (i) != y->getProperties().getName (i)
            || ! sameValue (x->getProperties().getValueAt (i), y->getProperties().getValueAt (i)))
            return false;
    return true;
}

juce::String nested (int depth)
{
    return juce::String::repeatedString ("[", depth) + juce::String::repeatedString ("]", depth);
}

// What the fast reader takes gives exactly the framework's value; what it leaves (answering
// false) gets, through the reader of replies, the framework's value or its very error text.
TEST (JsonFastReaderTest, ReadsStrictJsonAsTheFrameworkDoesAndLeavesTheRest)
{
    enum Expect { fast, careful };
    struct Case
    {
        juce::String json;
        Expect expect;
    };

    const Case cases[] {
        // Integers: int below 2^31 in magnitude, 64 bits from there up to 18 digits.
        { R"({"a": 0, "b": -0, "c": 2147483647, "d": -2147483647, "e": 2147483648, "f": -2147483648, "g": 123456789012345678, "h": -999999999999999999})", fast },
        // Doubles as the framework reads them, beyond 17 digits too.
        { "[0.1, -1.5e3, 2E-4, 1e+2, 0.0, -0.0, 3.14159265358979323846264338, 5e-324, 1.7976931348623157e308, 1e1234]", fast },
        { R"({"s": "plain", "t": "tab\tq\"s\/b\\f\fn\nr\ra\u00e9\u20ac", "p": "\ud83c\udfb5 lone \udfb5", "e": ""})", fast },
        { juce::String (juce::CharPointer_UTF8 ("{\"r\": \"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5\"}")), fast },
        // The framework reads an unknown escape as the letter itself.
        { R"(["\x41"])", fast },
        { R"({"k": 1, "j": {"k": 2}, "k": [3], "k\u0041": 4, "\u00e9": 5})", fast },
        { " \n\t[ {\"a\" : [ [], {}, null, true, false ] } , { } ]\r\n ", fast },
        { "[]", fast },
        { nested (JsonText::maxDepth), fast },

        // Left to the careful path: not strict JSON, or not read safely or alike here.
        { nested (JsonText::maxDepth + 1), careful },
        { "{'a': 1}", careful },
        { R"({"a": 1} trailing)", careful },
        { "[1, 2,]", careful },
        { "[01]", careful },
        { "[1.]", careful },
        { "[.5]", careful },
        { "[- 1]", careful },
        { "[+1]", careful },
        { "[1e00001]", careful },
        { "[12345678901234567890]", careful },
        { "[1234567890123456789.5]", careful },
        { R"({"": 1})", careful },
        { R"({"\u0000": 1})", careful },
        { R"(["a\u0000b"])", careful },
        { R"(["\u12G4"])", careful },
        { R"({"a" 1})", careful },
        { R"({"a": tru})", careful },
        { "[nan]", careful },
        { "\"top\"", careful },
        { "42", careful },
        { "", careful },
        { "  ", careful },
        { "[1, 2", careful },
        { R"({"a": [1, {"b": ]}})", careful },
    };

    for (const auto& c : cases)
    {
        juce::var framework;
        const auto frameworkResult = juce::JSON::parse (c.json, framework);

        juce::var read;
        const auto utf8 = c.json.toStdString();
        const auto took = JsonFastReader::read (utf8.data(), utf8.size(), JsonText::maxDepth, read);
        EXPECT_EQ (took, c.expect == fast) << c.json;
        if (took)
        {
            EXPECT_TRUE (frameworkResult.wasOk()) << c.json;
            EXPECT_TRUE (sameValue (read, framework)) << c.json << "\nread:      " << juce::JSON::toString (read, true)
                                                      << "\nframework: " << juce::JSON::toString (framework, true);
        }

        // The numbers rewritten for safety, and the nesting limit, are the careful path's own.
        if (c.json.contains ("1234567890123456789") || c.json.contains ("1e00001") || c.json.length() > 2 * JsonText::maxDepth)
            continue;

        juce::var replyValue;
        const auto replyResult = JsonText::parse (c.json, replyValue);
        EXPECT_EQ (replyResult.getErrorMessage(), frameworkResult.getErrorMessage()) << c.json;
        EXPECT_TRUE (sameValue (replyValue, framework)) << c.json;
    }
}

// A reply as the host sends it: large, its names repeated in every element.
TEST (JsonFastReaderTest, ALargeReplyReadsLikeTheFrameworksParse)
{
    juce::String json ("{\"staffList\": [");
    for (int staff = 0; staff < 40; ++staff)
    {
        json << (staff > 0 ? "," : "") << "{\"header\": {\"staffNum\": " << staff << ", \"fullInstrumentName\": \"Viol\\u00e0 " << staff
             << "\"}, \"noteList\": [";
        for (int note = 0; note < 50; ++note)
            json << (note > 0 ? "," : "") << "{\"pitch\": " << (40 + note) << ", \"vel\": " << (note * 0.75) << ", \"pos\": " << (note * 256LL * 1000000) << "}";
        json << "]}";
    }
    json << "]}";

    juce::var framework, read;
    ASSERT_TRUE (juce::JSON::parse (json, framework).wasOk());
    const auto utf8 = json.toStdString();
    ASSERT_TRUE (JsonFastReader::read (utf8.data(), utf8.size(), JsonText::maxDepth, read));
    EXPECT_TRUE (sameValue (read, framework));
}
} // namespace
} // namespace json_fast_reader_test
} // namespace
