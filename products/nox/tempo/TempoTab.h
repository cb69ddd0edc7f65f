#pragma once

#include "products/nox/core/NoxTempoState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
// The "TEMPO" tab above the tempo tray: a press shows the tray when it is hidden and hides it
// when it is shown, through the tempo state's show.
class TempoTab : public juce::Component
{
public:
    explicit TempoTab (NoxTempoState& state);

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    NoxTempoState& tempoState;
};
} // namespace nox
