#include "standin/score/SimulatedHitPointList.h"

#include "standin/plugin-language/NativeObject.h"
#include "standin/score/ScoreObjectAccess.h"

#include <algorithm>

namespace standin
{
bool SimulatedHitPointList::getProperty (CallContext&, const juce::String& name, ScriptValue& result)
{
    if (name != "NumChildren")
        return false;
    result = ScriptValue::integer ((std::int64_t) model->hitPoints.size());
    return true;
}

size_t SimulatedHitPointList::insertInOrder (ScoreModel& m, ScoreModel::HitPoint point)
{
    auto& points = m.hitPoints;
    auto where = std::upper_bound (points.begin(), points.end(), point.timeMillis,
                                   [] (int time, const ScoreModel::HitPoint& p) { return time < p.timeMillis; });
    const auto index = (size_t) (where - points.begin());
    points.insert (where, std::move (point));
    return index;
}

ScriptValue SimulatedHitPointList::hitPoint (size_t index) const
{
    auto& stored = model->hitPoints[index];
    if (stored.serial == 0)
        stored.serial = ++model->lastHitPointSerial;
    const auto point = stored;
    const auto place = model->fromGlobalTicks (model->getTicksAtTime (point.timeMillis));
    auto object = std::make_shared<NativeObject> ("HitPoint");
    // A write finds the point again: an earlier write may have moved it in the list, and a
    // point taken away is gone.
    auto find = [m = model, serial = point.serial] (CallContext& context, const juce::String& what) -> size_t {
        if (! ScoreObjectAccess::checkOpen (context, *m, what))
            return m->hitPoints.size();
        for (size_t i = 0; i < m->hitPoints.size(); ++i)
            if (m->hitPoints[i].serial == serial)
                return i;
        context.fail (what + ": the hit point is no longer in the list");
        return m->hitPoints.size();
    };
    object->addProperty ("Time", [m = model, find] (CallContext& context) {
                             const auto i = find (context, "HitPoint.Time");
                             return i < m->hitPoints.size() ? ScriptValue::integer (m->hitPoints[i].timeMillis) : ScriptValue();
                         },
                         [m = model, find] (CallContext& context, const ScriptValue& value) {
                             int time = 0;
                             const auto i = find (context, "HitPoint.Time");
                             if (i >= m->hitPoints.size() || ! ScoreObjectAccess::integerArg (context, "HitPoint.Time", value, time))
                                 return;
                             m->aboutToChange();
                             auto moved = m->hitPoints[i];
                             moved.timeMillis = time;
                             m->hitPoints.erase (m->hitPoints.begin() + (std::ptrdiff_t) i);
                             insertInOrder (*m, std::move (moved));
                         });
    object->addProperty ("Label", [m = model, find] (CallContext& context) {
                             const auto i = find (context, "HitPoint.Label");
                             return i < m->hitPoints.size() ? ScriptValue::text (m->hitPoints[i].label) : ScriptValue();
                         },
                         [m = model, find] (CallContext& context, const ScriptValue& value) {
                             juce::String label;
                             const auto i = find (context, "HitPoint.Label");
                             if (i >= m->hitPoints.size() || ! context.getText ("HitPoint.Label", value, label))
                                 return;
                             m->aboutToChange();
                             m->hitPoints[i].label = label;
                         });
    object->addProperty ("Bar", [b = place.first] (CallContext&) { return ScriptValue::integer (b); });
    object->addProperty ("Position", [p = place.second] (CallContext&) { return ScriptValue::integer (p); });
    return ScriptValue::object (object);
}

ScriptValue SimulatedHitPointList::getElement (CallContext& context, const ScriptValue& index)
{
    int i = 0;
    if (! ScoreObjectAccess::integerArg (context, "HitPoints[]", index, i))
        return {};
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

bool SimulatedHitPointList::hasMethod (const juce::String& name) const
{
    return name == "CreateHitPoint" || name == "Remove" || name == "Clear";
}

ScriptValue SimulatedHitPointList::callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args)
{
    const auto what = "HitPointList." + name;
    const int count = name == "CreateHitPoint" ? 2 : name == "Remove" ? 1 : 0;
    if (! context.checkArgumentCount (what, args, count, count) || ! ScoreObjectAccess::checkOpen (context, *model, what))
        return {};

    if (name == "Clear")
    {
        model->aboutToChange();
        model->hitPoints.clear();
        return {};
    }
    if (name == "Remove")
    {
        int i = 0;
        if (! ScoreObjectAccess::integerArg (context, what, args[0], i))
            return {};
        if (i < 0 || i >= (int) model->hitPoints.size())
        {
            context.fail (what + ": there is no hit point " + juce::String (i));
            return {};
        }
        model->aboutToChange();
        model->hitPoints.erase (model->hitPoints.begin() + i);
        return {};
    }

    ScoreModel::HitPoint point;
    if (! ScoreObjectAccess::integerArg (context, what, args[0], point.timeMillis) || ! context.getText (what, args[1], point.label))
        return {};
    if (point.timeMillis < 0)
    {
        context.fail (what + ": a hit point cannot lie before the start of the score");
        return {};
    }
    model->aboutToChange();
    return ScriptValue::integer ((std::int64_t) insertInOrder (*model, std::move (point)));
}
} // namespace standin
