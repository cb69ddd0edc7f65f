#pragma once

#include "engine/ProductRegistrar.h"

namespace qwl
{
// Harp pedalling: pedal settings, pedal diagrams and glissandi.
class Quorrel : public Product
{
public:
    static constexpr const char* productCode = "QWL";

    Quorrel();

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Quorrel"; }
    juce::String getDisplayName() const override { return "Quorrel"; }
    juce::String getPlgFileContents() override;

    juce::ValueTree getState() const { return state; }

    static ProductRegistrar<Quorrel> registrar_;

private:
    static constexpr const char* stateFileName = "state.xml";
    juce::ValueTree state { "STATE" };
};
} // namespace qwl
