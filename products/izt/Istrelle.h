#pragma once

#include "engine/ProductRegistrar.h"

namespace izt
{
// Microtonal accidentals: groups of accidentals with offsets, applied to notes.
class Istrelle : public Product
{
public:
    static constexpr const char* productCode = "IZT";

    Istrelle();

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Istrelle"; }
    juce::String getDisplayName() const override { return "Istrelle"; }
    juce::String getPlgFileContents() override;

    juce::ValueTree getState() const { return state; }

    static ProductRegistrar<Istrelle> registrar_;

private:
    static constexpr const char* stateFileName = "Istrelle.xml";
    juce::ValueTree state { "IZT_STATE" };
};
} // namespace izt
