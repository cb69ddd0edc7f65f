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

    // GetPlayedOnNthPass (pass) with one argument, SetPlayedOnNthPass (pass, play) with two,
    // over the passes of a bar object; the caller has checked the argument count.
    static ScriptValue passes (CallContext& context, ScoreModel& model, const juce::String& what,
                               std::vector<ScriptValue>& args, std::array<bool, 8>& passes)
    {
        int pass = 0;
        if (! integerArg (context, what, args[0], pass))
            return {};
        if (pass < 1 || pass > 8)
        {
            context.fail (what + ": there is no pass " + juce::String (pass));
            return {};
        }
        if (args.size() == 1)
            return ScriptValue::boolean (passes[(size_t) pass - 1]);
        bool play = false;
        if (! boolArg (context, what, args[1], play))
            return {};
        model.aboutToChange();
        passes[(size_t) pass - 1] = play;
        return {};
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
