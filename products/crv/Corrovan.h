#pragma once

#include "engine/ProductRegistrar.h"

namespace crv
{
// MIDI clips: moves score MIDI out as Standard MIDI Files and pastes dropped files into the score.
class Corrovan : public Product
{
public:
    static constexpr const char* productCode = "CRV";

    Corrovan();

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Corrovan"; }
    juce::String getDisplayName() const override { return "Corrovan"; }
    juce::String getPlgFileContents() override;

    juce::ValueTree getState() const { return state; }

    static ProductRegistrar<Corrovan> registrar_;

private:
    static constexpr const char* stateFileName = "Corrovan.xml";
    juce::ValueTree state { "CRV_STATE" };
};
} // namespace crv
