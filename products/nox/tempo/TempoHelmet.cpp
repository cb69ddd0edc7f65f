/*
 * Builds the strip's controls on one shared tempo state, lays them out at fixed pixel positions
 * and paints the background and captions behind them. The captions are drawn text, not child
 * components, so their coordinates in paint must move together with those in resized.
 */
#include "products/nox/tempo/TempoHelmet.h"

#include "engine/gfx/FontTable.h"
#include "engine/gfx/Shapes.h"

namespace nox
{
TempoHelmet::TempoHelmet (NoxTempoState& state)
    : tempoState (state),
      pendulum (state),
      comboSnap (state),
      reachShapeSwitch (state),
      chompBtn (state),
      sizeKnob (state)
{
    addAndMakeVisible (comboSnap);
    addAndMakeVisible (chompBtn);
    addAndMakeVisible (reachShapeSwitch);
    addAndMakeVisible (sizeKnob);
    addAndMakeVisible (pendulum);
}

// The base's own slots stay empty: the strip places its controls itself.
void TempoHelmet::resized()
{
    const auto w = getWidth(), h = getHeight();
    comboSnap.setBounds (10, 16, 40, 20);
    chompBtn.setBounds (10, 51, 40, 30);
    reachShapeSwitch.setBounds (10, 96, 40, 20);
    // The knob takes the height left below knobTop: a strip 200 px high leaves it 80.
    sizeKnob.setBounds (10, knobTop, 40, h - knobTop);
    // Anchored to the right edge: at a width of 100 it starts at 100 - 40 - 5 = 55.
    pendulum.setBounds (w - pendulumWidth - 5, 5, pendulumWidth, pendulumHeight - 10);
}

void TempoHelmet::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    // Shows where the rounded fill painted next leaves a corner uncovered.
    g.fillAll (juce::Colour (0xff333333));
    g.setColour (backgroundColour);
    gfx::fillRoundedRect (g, bounds, 10.0f, false, false, true, false);

    g.setColour (labelColour);
    gfx::setFont (g, gfx::fontStyle (2));
    g.drawText ("SNAP", 10, 0, 40, 20, juce::Justification::centredLeft, false);
    g.drawText ("CHOMP", 10, 35, 40, 20, juce::Justification::centredLeft, false);
    g.drawText ("TYPE", 10, 80, 40, 20, juce::Justification::centredLeft, false);

    g.setColour (juce::Colour (0x22000000));
    gfx::drawRoundedRect (g, bounds, 10.0f, 1.0f, false, false, true, false);
}
} // namespace nox
