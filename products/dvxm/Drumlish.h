#pragma once

#include "engine/ProductRegistrar.h"

namespace dvxm
{
// Key modulation: transposes the selection to a key or by an interval.
class Drumlish : public Product
{
public:
    static constexpr const char* productCode = "DVX";

    Drumlish();
    ~Drumlish() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Drumlish"; }
    juce::String getDisplayName() const override { return "Drumlish"; }
    juce::String getPlgFileContents() override;

    juce::ValueTree getState() const { return state; }

    static ProductRegistrar<Drumlish> registrar_;

private:
    static constexpr const char* stateFileName = "state.xml";
    juce::ValueTree state { "STATE" };
};
} // namespace dvxm
