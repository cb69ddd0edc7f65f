#include "products/nox/tempo/TempoTab.h"

#include "engine/gfx/FontTable.h"
#include "engine/gfx/Shapes.h"

namespace nox
{
TempoTab::TempoTab (NoxTempoState& state)
    : tempoState (state)
{
}

void TempoTab::mouseDown (const juce::MouseEvent&)
{
    // Anything but "showTempo" counts as hidden.
    const auto shown = NoxTempoState::Show_fromString (tempoState.tree[NoxTempoState::show].toString());
    tempoState.setShow (shown == NoxTempoState::Show::showTempo ? NoxTempoState::Show::hidden : NoxTempoState::Show::showTempo);
}

void TempoTab::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xfff9b233));
    gfx::fillRoundedRect (g, bounds, 5.0f, true, true, false, false);

    // The outline runs past the bottom, so the tab opens into what lies below it.
    const auto outline = bounds.withHeight (juce::jmax (bounds.getHeight(), -2.0f) + 2.0f);
    g.setColour (juce::Colour (0x66000000));
    gfx::drawRoundedRect (g, outline, 5.0f, 1.0f, true, true, false, false);

    g.setColour (juce::Colours::black);
    gfx::setFont (g, gfx::fontStyle (8));
    g.drawText ("TEMPO", getLocalBounds(), juce::Justification::centred, false);
}
} // namespace nox
