#pragma once

#include "engine/ProductRegistrar.h"

namespace fnx
{
// Stem export: groups staves into stems and exports each as audio.
class Fennimax : public Product
{
public:
    static constexpr const char* productCode = "FNX";

    Fennimax();

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Fennimax"; }
    juce::String getDisplayName() const override { return "Fennimax"; }
    juce::String getPlgFileContents() override;

    juce::ValueTree getState() const { return state; }

    static ProductRegistrar<Fennimax> registrar_;

private:
    static constexpr const char* stateFileName = "Fennimax.xml";
    juce::ValueTree state { "FNX_STATE" };
    juce::ValueTree scoreState { "SCORE_STATE" };
};
} // namespace fnx
