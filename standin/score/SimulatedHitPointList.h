#pragma once

#include "standin/plugin-language/ScriptObject.h"
#include "standin/score/ScoreModel.h"

namespace standin
{
// The score's hit points in time order, counted from 0: time, label, and the bar and
// position of that time.
class SimulatedHitPointList : public ScriptObject
{
public:
    explicit SimulatedHitPointList (std::shared_ptr<ScoreModel> model) : model (std::move (model)) {}

    juce::String getTypeName() const override { return "HitPointList"; }
    bool getProperty (CallContext& context, const juce::String& name, ScriptValue& result) override;

    bool supportsSubscript() const override { return true; }
    ScriptValue getElement (CallContext& context, const ScriptValue& index) override;
    bool supportsIteration() const override { return true; }
    std::vector<ScriptValue> getIterationValues (CallContext& context, const juce::String& type) override;

private:
    ScriptValue hitPoint (size_t index) const;

    std::shared_ptr<ScoreModel> model;
};
} // namespace standin
