#include "standin/score/SimulatedStaff.h"

#include "standin/plugin-language/CallContext.h"
#include "standin/plugin-language/ScriptHost.h"
#include "standin/score/SimulatedBar.h"

namespace standin
{
SimulatedStaff::SimulatedStaff (ScriptHost& host, int staffNumber, const std::vector<int>& barLengths)
    : NativeObject ("Stave")
{
    const auto count = (int) barLengths.size();
    addProperty ("StaffNum", [staffNumber] (CallContext&) { return ScriptValue::integer (staffNumber); });
    addProperty ("IsSystemStaff", [staffNumber] (CallContext&) { return ScriptValue::boolean (staffNumber == 0); });
    addProperty ("BarCount", [count] (CallContext&) { return ScriptValue::integer (count); });

    // Bars are made on demand and hold their staff weakly through the value the host tracks.
    addMethod ("NthBar", 1, 1, [this, &host, barLengths] (CallContext& context, std::vector<ScriptValue>& args) {
        std::int64_t n = 0;
        if (! context.getInteger ("Staff.NthBar", args[0], n))
            return ScriptValue();
        if (n < 1 || n > (std::int64_t) barLengths.size())
        {
            context.fail ("Staff.NthBar: there is no bar " + juce::String (n));
            return ScriptValue();
        }
        auto self = ScriptValue::object (shared_from_this());
        return ScriptValue::object (host.create<SimulatedBar> ((int) n, barLengths[(size_t) n - 1], self));
    });
}
} // namespace standin
