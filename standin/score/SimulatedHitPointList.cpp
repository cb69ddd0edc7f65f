/*
 * Gives scripts read access to the hit points held in the shared score model. Subscripts and loops
 * both end in hitPoint, which wraps one entry in a small property object, while the count comes
 * straight from the model. Nothing here changes the model.
 */
#include "standin/score/SimulatedHitPointList.h"

#include "standin/plugin-language/NativeObject.h"
#include "standin/score/ScoreObjectAccess.h"

namespace standin
{
bool SimulatedHitPointList::getProperty (CallContext&, const juce::String& name, ScriptValue& result)
{
    if (name != "NumChildren")
        return false;
    result = ScriptValue::integer ((std::int64_t) model->hitPoints.size());
    return true;
}

// Copies the values into the callbacks, so the object keeps what it held when it was made even if
// the model changes later. The caller must pass an index in range, as it is not checked here.
ScriptValue SimulatedHitPointList::hitPoint (size_t index) const
{
    const auto point = model->hitPoints[index];
    const auto place = model->fromGlobalTicks (model->getTicksAtTime (point.timeMillis));
    auto object = std::make_shared<NativeObject> ("HitPoint");
    object->addProperty ("Time", [t = point.timeMillis] (CallContext&) { return ScriptValue::integer (t); });
    object->addProperty ("Label", [l = point.label] (CallContext&) { return ScriptValue::text (l); });
    object->addProperty ("Bar", [b = place.first] (CallContext&) { return ScriptValue::integer (b); });
    object->addProperty ("Position", [p = place.second] (CallContext&) { return ScriptValue::integer (p); });
    return ScriptValue::object (object);
}

ScriptValue SimulatedHitPointList::getElement (CallContext& context, const ScriptValue& index)
{
    int i = 0;
    if (! ScoreObjectAccess::integerArg (context, "HitPoints[]", index, i))
        return {};
    // With three hit points, 0 to 2 pass; 3 or -1 stops the script.
    if (i < 0 || i >= (int) model->hitPoints.size())
    {
        context.fail ("HitPoints[" + juce::String (i) + "]: there is no such hit point");
        return {};
    }
    return hitPoint ((size_t) i);
}

std::vector<ScriptValue> SimulatedHitPointList::getIterationValues (CallContext&, const juce::String&)
{
    std::vector<ScriptValue> values;
    for (size_t i = 0; i < model->hitPoints.size(); ++i)
        values.push_back (hitPoint (i));
    return values;
}
} // namespace standin
