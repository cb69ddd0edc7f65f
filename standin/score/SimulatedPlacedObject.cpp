/*
 * Sets up what scripts see on a placed object, as callbacks that read and write its public fields.
 */
#include "standin/score/SimulatedPlacedObject.h"

namespace standin
{
SimulatedPlacedObject::SimulatedPlacedObject (const juce::String& type, const ScriptValue& parentBar, int pos)
    : NativeObject (type), position (pos)
{
    addProperty ("Type", [type] (CallContext&) { return ScriptValue::text (type); });
    // Reads through this, so a later change of the field shows at once; type and parentBar are
    // captured by copy and stay as given.
    addProperty ("Position", [this] (CallContext&) { return ScriptValue::integer (position); });
    addProperty ("Selected", [this] (CallContext&) { return ScriptValue::boolean (selected); });
    addProperty ("ParentBar", [parentBar] (CallContext&) { return parentBar; });
    addProperty ("Dx", [this] (CallContext&) { return ScriptValue::real (dx); });
    addProperty ("Dy", [this] (CallContext&) { return ScriptValue::real (dy); });

    // Selecting adds the object to what is selected.
    addMethod ("Select", 0, 0, [this] (CallContext&, std::vector<ScriptValue>&) {
        // Select after Delete gives false here, so a deleted object cannot become selected again.
        selected = ! deleted;
        return ScriptValue();
    });
    addMethod ("Deselect", 0, 0, [this] (CallContext&, std::vector<ScriptValue>&) {
        selected = false;
        return ScriptValue();
    });
    addMethod ("Delete", 0, 0, [this] (CallContext&, std::vector<ScriptValue>&) {
        // Marks the object without removing it from any list; isValid answers false from now on.
        deleted = true;
        selected = false;
        return ScriptValue();
    });
}
} // namespace standin
