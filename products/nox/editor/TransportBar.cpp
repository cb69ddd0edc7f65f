/*
 * Places four children in a row, each starting 2 px after the right edge of the one before, so
 * their bounds must be set from left to right.
 */
#include "products/nox/editor/TransportBar.h"

#include "products/nox/core/INoxara.h"

namespace nox
{
TransportBar::TransportBar (Transport& transport, INoxara& noxara)
    : timeDisplay (transport),
      poserDisplay (transport),
      playButton (transport, noxara),
      tempoDisplay (std::make_unique<TempoDisplay> (transport, noxara.getScore()))
{
    addAndMakeVisible (poserDisplay);
    addAndMakeVisible (playButton);
    addAndMakeVisible (timeDisplay);
    addAndMakeVisible (*tempoDisplay);
}

void TransportBar::resized()
{
    layoutChildren();
}

void TransportBar::layoutChildren()
{
    // Leaves 2 px free above and below: a 30 px bar gives 26 px children, and a bar under 4 px
    // gives height zero, not a negative one.
    const auto h = juce::jmax (0, getHeight() - 4);
    playButton.setBounds (0, 2, playButton.getDeclaredWidth(), h);
    poserDisplay.setBounds (playButton.getRight() + 2, 2, poserDisplay.getDeclaredWidth(), h);
    timeDisplay.setBounds (poserDisplay.getRight() + 2, 2, timeDisplay.getDeclaredWidth(), h);
    tempoDisplay->setBounds (timeDisplay.getRight() + 2, 2, tempoDisplay->getDeclaredWidth(), h);
}
} // namespace nox
