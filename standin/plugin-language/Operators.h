#pragma once

#include "standin/plugin-language/ScriptValue.h"

#include <juce_core/juce_core.h>

namespace standin
{
// The language's value rules: conversions between text and numbers, equality, ordering,
// arithmetic and truth. Each returns false and fills `error` when a value cannot take part;
// where the host's behaviour is not known the rule refuses rather than guesses.
class Operators
{
public:
    // Whole numbers are 32-bit in the host.
    static constexpr std::int64_t minInteger = -2147483648LL;
    static constexpr std::int64_t maxInteger = 2147483647LL;

    // Text of a number: whole numbers without ".0", others with at most four decimals.
    static juce::String formatNumber (const ScriptValue& number);

    // A number from a number, truth value, null (0), empty text (0) or text that is a plain
    // decimal number ("12", "-3.5").
    static bool toNumber (const ScriptValue& value, ScriptValue& result, juce::String& error);

    // Text from text, numbers and null (empty). Truth values are refused (how the host writes
    // them is not known), and so are objects; the elements of text arrays only when
    // `allowTreeNode` is set (the `&` operator and JoinStrings accept them).
    static bool toText (const ScriptValue& value, juce::String& result, juce::String& error,
                        bool allowTreeNode = false);

    // A whole number for positions, counts and indices: reals must be whole.
    static bool toInteger (const ScriptValue& value, std::int64_t& result, juce::String& error);

    // A condition: numbers, truth values, null and objects. Texts are refused.
    static bool isTrue (const ScriptValue& value, bool& result, juce::String& error);

    // `a = b`. The left operand decides: a number compares numerically (null and empty text
    // count as 0), a text compares as text (null counts as empty), null equals 0, empty text,
    // False and null. Objects are equal when they are the same object.
    static bool equals (const ScriptValue& a, const ScriptValue& b, bool& result, juce::String& error);

    // `<`, `>`, `<=`, `>=` on numbers (texts that are numbers included).
    static bool compare (const juce::String& op, const ScriptValue& a, const ScriptValue& b,
                         bool& result, juce::String& error);

    // `+ - * / %`: whole numbers stay whole (division truncates toward zero, the remainder
    // takes the dividend's sign); a real operand gives a real result.
    static bool arithmetic (juce::juce_wchar op, const ScriptValue& a, const ScriptValue& b,
                            ScriptValue& result, juce::String& error);

    // `a & b`: the two texts joined.
    static bool join (const ScriptValue& a, const ScriptValue& b, ScriptValue& result, juce::String& error);

    static bool isPlainNumberText (const juce::String& text);
};
} // namespace standin
