#pragma once

#include "engine/ProductRegistrar.h"

namespace wdk
{
// Custom key signatures built from accidental slots.
class Wendrake : public Product
{
public:
    static constexpr const char* productCode = "WDK";

    Wendrake();

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Wendrake"; }
    juce::String getDisplayName() const override { return "Wendrake"; }
    juce::String getPlgFileContents() override;

    juce::ValueTree getState() const { return state; }

    static ProductRegistrar<Wendrake> registrar_;

private:
    static constexpr const char* stateFileName = "Wendrake.xml";
    juce::ValueTree state { "WDK_STATE" };
};
} // namespace wdk
