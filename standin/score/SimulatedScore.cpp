#include "standin/score/SimulatedScore.h"

#include "standin/plugin-language/CallContext.h"
#include "standin/plugin-language/ScriptHost.h"
#include "standin/score/SimulatedStaff.h"

namespace standin
{
SimulatedScore::SimulatedScore (ScriptHost& host, std::vector<int> lengths)
    : NativeObject ("Score"), barLengths (std::move (lengths))
{
    addProperty ("OtherInformation",
                 [this] (CallContext&) { return ScriptValue::text (otherInformation); },
                 [this] (CallContext& context, const ScriptValue& value) {
                     juce::String text;
                     if (context.getText ("Score.OtherInformation", value, text))
                         otherInformation = text;
                 });
    addProperty ("Redraw", {}, [this] (CallContext& context, const ScriptValue& value) {
        bool on = false;
        if (context.getCondition ("Score.Redraw", value, on))
            redrawWrites.add (on);
    });
    addProperty ("FileName", [this] (CallContext&) { return ScriptValue::text (fileName); });

    auto systemStaff = host.create<SimulatedStaff> (host, 0, barLengths);
    addProperty ("SystemStaff", [systemStaff] (CallContext&) { return ScriptValue::object (systemStaff); });
}
} // namespace standin
