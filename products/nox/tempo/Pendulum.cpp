/*
 * Maps a bpm range onto a vertical rod and back, with a draggable weight for each end. A drag
 * turns the mouse height into a stepped value, limits it against the other bound and writes it to
 * the state; the tree callback reads both bounds back and places the weights. The weights refer to
 * lowerBpm and upperBpm directly, so their numbers follow these fields.
 */
#include "products/nox/tempo/Pendulum.h"

#include "engine/gfx/Shapes.h"
#include "products/nox/core/TempoBpmViewRange.h"

#include <cmath>

namespace nox
{
Pendulum::Pendulum (NoxTempoState& state)
    : tempoState (state),
      lowerWeight (PendulumWeight::Mode::lower, lowerBpm),
      upperWeight (PendulumWeight::Mode::upper, upperBpm),
      stateTree (state.tree)
{
    // The upper weight in front where the two overlap.
    addAndMakeVisible (lowerWeight);
    addAndMakeVisible (upperWeight);
    readRange();
    stateTree.addListener (this);

    // Decided at the press and kept for the whole drag: from 200 the bound may go on to 220, but a
    // drag begun at 180 stops at 200.
    upperWeight.onPress = [this] (const juce::MouseEvent&) { freeUpper = upperBpm >= scaleMaximum; };
    upperWeight.onDrag = [this] (const juce::MouseEvent& e) { dragUpper (e); };
    lowerWeight.onDrag = [this] (const juce::MouseEvent& e) { dragLower (e); };
}

Pendulum::~Pendulum()
{
    stateTree.removeListener (this);
}

void Pendulum::readRange()
{
    const auto range = TempoBpmViewRange::fromString (stateTree[NoxTempoState::bpmViewRange].toString());
    lowerBpm = range.getLower();
    upperBpm = range.getUpper();
}

int Pendulum::usableHeight() const
{
    return juce::jmax (getHeight() - topMargin - bottomMargin, 0);
}

double Pendulum::valueToCentreY (int value) const
{
    // At height 225 the usable height is 200, so 200 bpm lies at y 15, 100 at 115 and 0 at 215.
    // Values over 200 come out above the top margin.
    return topMargin + static_cast<double> (scaleMaximum - value) * usableHeight() / scaleMaximum;
}

// Needs a usable height above zero, which the drag handlers check first. At height 225, y 52 reads
// as 163 and rounds to 160. Nothing is limited here: y -5 gives 220, and heights below the scale
// give negative values.
int Pendulum::centreYToValue (int y) const
{
    const auto usable = static_cast<double> (usableHeight());
    const auto onScale = scaleMaximum - (y - topMargin) / usable * scaleMaximum;
    return static_cast<int> (std::round (onScale / scaleStep)) * scaleStep;
}

void Pendulum::placeWeight (PendulumWeight& weight, double centre)
{
    weight.setBounds (0, static_cast<int> (std::round (centre - weightHeight / 2.0)), getWidth(), weightHeight);
}

void Pendulum::placeUpperWeight()
{
    auto centre = valueToCentreY (upperBpm);

    // A bound above the scale rests 3 px over its top, however large it is; unpinned, 300 bpm
    // would lie far outside the component.
    if (centre < topMargin)
        centre = topMargin - 3;

    placeWeight (upperWeight, centre);
}

void Pendulum::placeLowerWeight()
{
    // Held one step below the top, at 180, so that it stays on the rod even when both bounds are
    // above the scale.
    placeWeight (lowerWeight, valueToCentreY (juce::jmin (lowerBpm, scaleMaximum - scaleStep)));
}

void Pendulum::resized()
{
    placeUpperWeight();
    placeLowerWeight();
}

void Pendulum::dragUpper (const juce::MouseEvent& e)
{
    // Without a scale to read, a drag means nothing.
    if (usableHeight() == 0)
        return;

    // The event arrives in the weight's coordinates, and the weight moves during the drag, so it
    // is converted to the pendulum's. The bounds stay at least one step apart: with the lower at
    // 80, the upper stops at 100.
    const auto reached = juce::jmax (centreYToValue (e.getEventRelativeTo (this).y), lowerBpm + scaleStep);
    tempoState.utilSetUpperBpm (freeUpper ? reached : juce::jmin (reached, scaleMaximum));
    placeUpperWeight();
}

void Pendulum::dragLower (const juce::MouseEvent& e)
{
    if (usableHeight() == 0)
        return;

    auto reached = juce::jmin (centreYToValue (e.getEventRelativeTo (this).y), upperBpm - scaleStep);

    // A drag below the scale reads as a negative value and ends at 0.
    if (reached < 1)
        reached = 0;

    tempoState.utilSetLowerBpm (reached);
    placeLowerWeight();
}

void Pendulum::paint (juce::Graphics& g)
{
    const auto h = static_cast<float> (getHeight());
    const auto d = (getWidth() - rodWidth) / 2;
    const auto rod = juce::Rectangle<float> (static_cast<float> (d), 0.0f, static_cast<float> (rodWidth), h);

    g.setColour (rodBorderColour.withAlpha (0.3f));
    gfx::fillRoundedRect (g, rod.translated (1.0f, 1.0f), 5.0f, true, true, true, true);
    g.setColour (rodColour);
    gfx::fillRoundedRect (g, rod, 5.0f, true, true, true, true);
    g.setColour (rodBorderColour);
    gfx::drawRoundedRect (g, rod, 5.0f, 1.0f, true, true, true, true);

    // Rounded up to whole steps: 219 / 20 gives 10, hence 11 lines. The spacing is in whole
    // pixels, 20 at a usable height of 200.
    const auto ticks = (scaleMaximum + scaleStep - 1) / scaleStep;
    const auto spacing = usableHeight() / ticks;
    g.setColour (rodBorderColour.withAlpha (0.6f));
    for (int i = 0; i <= ticks; ++i)
        g.fillRect (d, topMargin + i * spacing, rodWidth, 1);
}

void Pendulum::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key)
{
    if (tree != stateTree || key != NoxTempoState::bpmViewRange)
        return;

    // Another writer (the state file, a second view) moves the weights as well as their text.
    readRange();
    resized();
    // Needed even when no weight moves: from 220 to 240 the upper one stays pinned, but its number
    // changes.
    repaint();
}
} // namespace nox
