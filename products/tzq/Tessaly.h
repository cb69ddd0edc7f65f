#pragma once

#include "engine/ProductRegistrar.h"

namespace tzq
{
// Guitar chord voicings: computes fingerings of a chord for a tuning and writes the chosen one.
class Tessaly : public Product
{
public:
    static constexpr const char* productCode = "TZQ";

    Tessaly();

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Tessaly"; }
    juce::String getDisplayName() const override { return "Tessaly"; }
    juce::String getPlgFileContents() override;

    juce::ValueTree getState() const { return state; }

    static ProductRegistrar<Tessaly> registrar_;

private:
    static constexpr const char* stateFileName = "Tessaly.xml";
    juce::ValueTree state { "TZQ_STATE" };
};
} // namespace tzq
