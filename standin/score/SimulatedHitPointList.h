#pragma once

#include "standin/plugin-language/ScriptObject.h"
#include "standin/score/ScoreModel.h"

namespace standin
{
// The score's hit points in time order, counted from 0: time, label, and the bar and
// position of that time. `CreateHitPoint (time, label)` answers the new point's index, `Remove`
// and `Clear` take points away; a point's `Time` and `Label` are writable, and a new time
// moves the point to its place in the order.
class SimulatedHitPointList : public ScriptObject
{
public:
    explicit SimulatedHitPointList (std::shared_ptr<ScoreModel> model) : model (std::move (model)) {}

    juce::String getTypeName() const override { return "HitPointList"; }
    bool getProperty (CallContext& context, const juce::String& name, ScriptValue& result) override;
    bool hasMethod (const juce::String& name) const override;
    ScriptValue callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args) override;

    bool supportsSubscript() const override { return true; }
    ScriptValue getElement (CallContext& context, const ScriptValue& index) override;
    bool supportsIteration() const override { return true; }
    std::vector<ScriptValue> getIterationValues (CallContext& context, const juce::String& type) override;

private:
    ScriptValue hitPoint (size_t index) const;
    // Puts a point into the list after those with an earlier or equal time; its index.
    static size_t insertInOrder (ScoreModel& model, ScoreModel::HitPoint point);

    std::shared_ptr<ScoreModel> model;
};
} // namespace standin
