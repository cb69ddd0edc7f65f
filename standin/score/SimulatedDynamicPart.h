#pragma once

#include "standin/plugin-language/ScriptObject.h"
#include "standin/score/ScoreModel.h"

namespace standin
{
// A dynamic part of the score as `Score.DynamicParts` lists it: 0 the full score with every
// staff, then one part per instrument (a staff and the staves that share its instrument).
// `for each Staff` walks its staves; `IsScoreSubset` is false for every one of them.
class SimulatedDynamicPart : public ScriptObject
{
public:
    SimulatedDynamicPart (std::shared_ptr<ScoreModel> model, int index);

    juce::String getTypeName() const override { return "DynamicPart"; }
    bool isValid() const override { return ! model->closed; }

    bool getProperty (CallContext& context, const juce::String& name, ScriptValue& result) override;
    bool supportsIteration() const override { return true; }
    std::vector<ScriptValue> getIterationValues (CallContext& context, const juce::String& type) override;

    int getIndex() const { return index; }

    // The staff numbers of each part, the full score first.
    static std::vector<std::vector<int>> staffNumbersOfParts (const ScoreModel& model);

private:
    std::shared_ptr<ScoreModel> model;
    int index = 0;
};
} // namespace standin
