#pragma once

#include "engine/ProductRegistrar.h"

namespace nox
{
// The MIDI key editor: piano roll per staff, velocity, controller and pitch-bend lanes,
// a drawn tempo curve, hit points and transport.
class Noxara : public Product
{
public:
    static constexpr const char* productCode = "NOX";

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Noxara"; }
    juce::String getDisplayName() const override { return "Noxara"; }
    juce::String getPlgFileContents() override;

    static ProductRegistrar<Noxara> registrar_;
};
} // namespace nox
