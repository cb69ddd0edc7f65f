/*
 * Walks two parsed JSON values together and reports the first place where they differ. An empty
 * text from the recursive comparison means a match; a filled one holds the path and both values.
 * The public functions turn that text into a test result, and the overload for JSON text parses it
 * and hands over to the one for values.
 */
#include "support/JsonMatch.h"

namespace quill::test
{
namespace
{
juce::String jsonMatchShow (const juce::var& v)
{
    // One line and at most 15 decimal places, so a whole object still fits into a single line of
    // the failure message.
    return juce::JSON::toString (v, true, 15);
}

bool jsonMatchIsNumber (const juce::var& v)
{
    return v.isInt() || v.isInt64() || v.isDouble();
}

// The type of the expected value picks the branch, and each nested call lengthens the path. For
// {"a": [1, 2]} against {"a": [1, 3]} the path goes from empty to "a" to "a[1]", where the numbers
// differ.
juce::String firstJsonMismatch (const juce::var& actual, const juce::var& expected, const juce::String& path)
{
    const auto where = path.isEmpty() ? juce::String ("(root)") : path;

    // Null equals null only as a value: a key that is absent on one side still fails, through the
    // key counts below.
    if (expected.isVoid() || expected.isUndefined())
        return actual.isVoid() || actual.isUndefined() ? juce::String() : where + ": " + jsonMatchShow (actual) + " != null";

    if (jsonMatchIsNumber (expected))
    {
        // A boolean is no number here, so true does not match 1.
        if (jsonMatchIsNumber (actual) && static_cast<double> (actual) == static_cast<double> (expected))
            return {};
        return where + ": " + juce::String (static_cast<double> (actual), 17) + " != " + jsonMatchShow (expected);
    }

    if (auto* expectedObject = expected.getDynamicObject())
    {
        auto* actualObject = actual.getDynamicObject();
        if (actualObject == nullptr)
            return where + ": " + jsonMatchShow (actual) + " is no object";

        const auto& want = expectedObject->getProperties();
        const auto& got = actualObject->getProperties();
        // With equal counts, one index is valid in both sets. Keys are then compared by position,
        // so the same keys in another order fail at the first one out of place.
        if (want.size() != got.size())
            return where + ": keys " + jsonMatchShow (actual) + " != " + jsonMatchShow (expected);

        for (int i = 0; i < want.size(); ++i)
        {
            if (want.getName (i) != got.getName (i))
                return where + ": key " + juce::String (i) + " is " + got.getName (i).toString() + ", not "
                       + want.getName (i).toString();

            const auto inner = firstJsonMismatch (got.getValueAt (i), want.getValueAt (i),
                                                  path.isEmpty() ? want.getName (i).toString() : path + "." + want.getName (i).toString());
            if (inner.isNotEmpty())
                return inner;
        }
        return {};
    }

    if (const auto* expectedArray = expected.getArray())
    {
        const auto* actualArray = actual.getArray();
        if (actualArray == nullptr || actualArray->size() != expectedArray->size())
            return where + ": " + jsonMatchShow (actual) + " != " + jsonMatchShow (expected);

        for (int i = 0; i < expectedArray->size(); ++i)
        {
            const auto inner = firstJsonMismatch ((*actualArray)[i], (*expectedArray)[i], path + "[" + juce::String (i) + "]");
            if (inner.isNotEmpty())
                return inner;
        }
        return {};
    }

    // Strings and booleans arrive here. The framework's == converts between types, so the string
    // "1" would equal the number 1 and "true" would equal true; the type tests rule that out.
    if (actual.isObject() || actual.isArray() || jsonMatchIsNumber (actual) || ! (actual == expected)
        || actual.isBool() != expected.isBool())
        return where + ": " + jsonMatchShow (actual) + " != " + jsonMatchShow (expected);

    return {};
}
} // namespace

::testing::AssertionResult jsonMatches (const juce::var& actual, const juce::var& expected)
{
    const auto mismatch = firstJsonMismatch (actual, expected, {});
    if (mismatch.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << mismatch << "\n  actual: " << jsonMatchShow (actual);
}

::testing::AssertionResult jsonMatches (const juce::var& actual, const char* expectedJson)
{
    // The framework's strict parse takes only an object or an array at the top.
    const auto text = juce::String::fromUTF8 (expectedJson).trim();
    if (text == "null")
        return jsonMatches (actual, juce::var());

    juce::var expected;
    const auto parsed = juce::JSON::parse (text, expected);
    // Without this return, text that does not parse could leave a void value, which would match a
    // null actual.
    if (parsed.failed())
        return ::testing::AssertionFailure() << "expected JSON does not parse: " << expectedJson;
    return jsonMatches (actual, expected);
}
} // namespace quill::test
