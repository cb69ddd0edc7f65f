/*
 * Answers a script's questions about the selection by asking the staff objects. It keeps no state
 * beyond the reference to them, so they must outlive this object.
 */
#include "standin/score/SimulatedObjectSelection.h"

#include "standin/plugin-language/CallContext.h"
#include "standin/score/SimulatedStaffObjects.h"

namespace standin
{
// The numbers read 0 while no passage is on, so the bounds of an earlier passage never show.
bool SimulatedObjectSelection::getProperty (CallContext&, const juce::String& name, ScriptValue& result)
{
    const auto& passage = staffObjects.getPassage();
    if (name == "IsPassage")
        result = ScriptValue::boolean (passage.on);
    else if (name == "FirstBarNumber")
        result = ScriptValue::integer (passage.on ? passage.firstBar : 0);
    else if (name == "TopStaff")
        result = ScriptValue::integer (passage.on ? passage.topStaff : 0);
    else if (name == "FirstBarSr")
        result = ScriptValue::integer (passage.on ? passage.startPosition : 0);
    else
        return false;
    return true;
}

ScriptValue SimulatedObjectSelection::callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    if (! context.checkArgumentCount ("Selection." + name, args, 0, 0))
        return {};
    staffObjects.clearSelection();
    return {};
}

// Collects the objects into a list of its own, so selecting or clearing inside the loop does not
// alter that list.
std::vector<ScriptValue> SimulatedObjectSelection::getIterationValues (CallContext&, const juce::String& type)
{
    std::vector<ScriptValue> values;
    for (auto& object : staffObjects.getSelectedObjects (type))
        values.push_back (ScriptValue::object (object));
    return values;
}
} // namespace standin
