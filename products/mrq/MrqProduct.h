#pragma once

#include "engine/ProductRegistrar.h"

namespace mrq
{
// Cello chord diagrams: a fingerboard editor, diagram SVG and a chord library.
class MrqProduct : public Product
{
public:
    static constexpr const char* productCode = "MRQ";

    MrqProduct();

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Marnet"; }
    juce::String getDisplayName() const override { return "Marnet"; }
    juce::String getPlgFileContents() override;

    juce::ValueTree getState() const { return state; }

    static ProductRegistrar<MrqProduct> registrar_;

private:
    static constexpr const char* stateFileName = "state.xml";
    juce::ValueTree state { "MRQ_STATE" };
    juce::ValueTree library { "LIBRARY" };
};
} // namespace mrq
