#pragma once

#include "standin/plugin-language/ScriptObject.h"

namespace standin
{
class SimulatedStaffObjects;

// `Score.Selection` over the simulated staves: `IsPassage`, `FirstBarNumber`, `TopStaff`,
// `FirstBarSr`, `Clear()`, and `for each [Type] x in sel` over the selected objects.
class SimulatedObjectSelection : public ScriptObject
{
public:
    explicit SimulatedObjectSelection (SimulatedStaffObjects& owner) : staffObjects (owner) {}

    juce::String getTypeName() const override { return "Selection"; }
    bool getProperty (CallContext& context, const juce::String& name, ScriptValue& result) override;
    bool hasMethod (const juce::String& name) const override { return name == "Clear"; }
    ScriptValue callMethod (CallContext& context, const juce::String& name, std::vector<ScriptValue>& args) override;

    bool supportsIteration() const override { return true; }
    std::vector<ScriptValue> getIterationValues (CallContext& context, const juce::String& type) override;

private:
    SimulatedStaffObjects& staffObjects;
};
} // namespace standin
