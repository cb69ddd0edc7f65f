#pragma once

#include "engine/ProductRegistrar.h"

namespace otq
{
// Walking-bass generator: writes a quarter-note bass line from the score's chord symbols.
class Ostrolin : public Product
{
public:
    static constexpr const char* productCode = "OTQ";

    Ostrolin();
    ~Ostrolin() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Ostrolin"; }
    juce::String getDisplayName() const override { return "Ostrolin"; }
    juce::String getPlgFileContents() override;

    juce::ValueTree getState() const { return state; }

    static ProductRegistrar<Ostrolin> registrar_;

private:
    static constexpr const char* stateFileName = "state.xml";
    juce::ValueTree state { "STATE" };
};
} // namespace otq
