#pragma once

#include "engine/ProductRegistrar.h"
#include "products/nox/core/NoxState.h"

#include <memory>

namespace nox
{
// The MIDI key editor: piano roll per staff, velocity, controller and pitch-bend lanes,
// a drawn tempo curve, hit points and transport.
class Noxara : public Product
{
public:
    static constexpr const char* productCode = "NOX";

    // Reads the state file at once; a missing or unreadable file leaves an empty state.
    Noxara();
    // Writes the state file.
    ~Noxara() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Noxara"; }
    juce::String getDisplayName() const override { return "Noxara"; }
    juce::String getPlgFileContents() override;

    // A handle sharing the tool's state tree.
    NoxState getNoxState() const { return *state; }

    static ProductRegistrar<Noxara> registrar_;

private:
    std::unique_ptr<NoxState> state;
};
} // namespace nox
