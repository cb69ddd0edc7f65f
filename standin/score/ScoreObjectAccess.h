#pragma once

#include "standin/plugin-language/CallContext.h"
#include "standin/score/ScoreModel.h"

namespace standin
{
// Small argument and property helpers shared by the simulated score's objects.
class ScoreObjectAccess
{
public:
    static bool integerArg (CallContext& context, const juce::String& what, const ScriptValue& value, int& result)
    {
        std::int64_t v = 0;
        if (! context.getInteger (what, value, v))
            return false;
        result = (int) v;
        return true;
    }

    static bool boolArg (CallContext& context, const juce::String& what, const ScriptValue& value, bool& result)
    {
        return context.getCondition (what, value, result);
    }

    // Fails the run when the score is closed: the host stops a plug-in that uses an object
    // of a closed score.
    static bool checkOpen (CallContext& context, const ScoreModel& model, const juce::String& what)
    {
        if (! model.closed)
            return true;
        context.fail (what + ": the score is closed");
        return false;
    }
};
} // namespace standin
