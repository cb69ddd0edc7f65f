/*
 * Converts and checks script values for built-in functions and host objects. Each conversion is
 * left to Operators. When one fails, the helper passes the reason to fail, which stops the run,
 * and returns false, so the caller only has to return and must not use the result.
 */
#include "standin/plugin-language/CallContext.h"

#include "standin/plugin-language/Operators.h"

namespace standin
{
bool CallContext::checkArgumentCount (const juce::String& what, const std::vector<ScriptValue>& args,
                                      int minCount, int maxCount)
{
    auto n = (int) args.size();
    if (n >= minCount && n <= maxCount)
        return true;

    // Both limits are inclusive. Equal limits are shown as one number: 2 and 2 give "expected 2",
    // while 1 and 3 give "expected 1 to 3".
    auto expected = minCount == maxCount ? juce::String (minCount)
                                         : juce::String (minCount) + " to " + juce::String (maxCount);
    fail ("wrong number of arguments for " + what + ": expected " + expected + ", got " + juce::String (n));
    return false;
}

bool CallContext::getText (const juce::String& what, const ScriptValue& value, juce::String& result)
{
    juce::String error;
    if (Operators::toText (value, result, error))
        return true;
    fail (what + ": " + error);
    return false;
}

bool CallContext::getInteger (const juce::String& what, const ScriptValue& value, std::int64_t& result)
{
    juce::String error;
    if (Operators::toInteger (value, result, error))
        return true;
    fail (what + ": " + error);
    return false;
}

bool CallContext::getNumber (const juce::String& what, const ScriptValue& value, ScriptValue& result)
{
    juce::String error;
    if (Operators::toNumber (value, result, error))
        return true;
    fail (what + ": " + error);
    return false;
}

bool CallContext::getCondition (const juce::String& what, const ScriptValue& value, bool& result)
{
    juce::String error;
    if (Operators::isTrue (value, result, error))
        return true;
    fail (what + ": " + error);
    return false;
}
} // namespace standin
