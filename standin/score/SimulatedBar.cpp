#include "standin/score/SimulatedBar.h"

namespace standin
{
SimulatedBar::SimulatedBar (int barNumber, int length, const ScriptValue& parentStaff)
    : NativeObject ("Bar")
{
    addProperty ("BarNumber", [barNumber] (CallContext&) { return ScriptValue::integer (barNumber); });
    addProperty ("Length", [length] (CallContext&) { return ScriptValue::integer (length); });
    addProperty ("ParentStaff", [parentStaff] (CallContext&) { return parentStaff; });
}
} // namespace standin
