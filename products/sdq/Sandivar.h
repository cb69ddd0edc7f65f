#pragma once

#include "engine/ProductRegistrar.h"

namespace sdq
{
// Flute fingering diagrams for five- and six-hole flutes.
class Sandivar : public Product
{
public:
    static constexpr const char* productCode = "SDQ";

    Sandivar();

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Sandivar"; }
    juce::String getDisplayName() const override { return "Sandivar"; }
    juce::String getPlgFileContents() override;

    juce::ValueTree getState() const { return state; }

    static ProductRegistrar<Sandivar> registrar_;

private:
    static constexpr const char* stateFileName = "Sandivar.xml";
    juce::ValueTree state { "SDQ_STATE" };
    juce::ValueTree preferences { "PREFERENCES" };
};
} // namespace sdq
