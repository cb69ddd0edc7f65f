#pragma once

#include "engine/ProductRegistrar.h"

namespace bwy
{
// Page format: page counts, bars per page and a layout script.
class Bellwyn : public Product
{
public:
    static constexpr const char* productCode = "BWY";

    Bellwyn();

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Bellwyn"; }
    juce::String getDisplayName() const override { return "Bellwyn"; }
    juce::String getPlgFileContents() override;

    juce::ValueTree getState() const { return state; }

    static ProductRegistrar<Bellwyn> registrar_;

private:
    juce::ValueTree state { "STATE" };
};
} // namespace bwy
