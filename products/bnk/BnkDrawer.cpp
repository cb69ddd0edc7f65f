/*
 * Draws the options caption and places one toggle beneath it. The toggle is bound to a property of
 * the shared tree, so no click handler here has to store the choice.
 */
#include "products/bnk/BnkDrawer.h"

#include "engine/gfx/FontTable.h"
#include "products/bnk/Constants.h"

namespace bnk
{
BnkDrawer::BnkDrawer (State stateToShare) : state (std::move (stateToShare))
{
    showNamesButton.text = "Show Rudiment Names";
    // Absent reads as false, so the first press writes true.
    showNamesButton.attachValueTreeProperty (state.getTree(), State::showRudimentNames);
    addAndMakeVisible (showNamesButton);
}

void BnkDrawer::paint (juce::Graphics& g)
{
    g.setColour (Constants::kOverlayColor);
    gfx::setFont (g, gfx::FontStyle::style25);
    g.drawText ("OPTIONS", juce::Rectangle<int> (20, 20, getWidth() - 40, 20), juce::Justification::centredLeft, false);
}

void BnkDrawer::resized()
{
    // Starts 10 pixels below the caption, which paint draws from y 20 to 40.
    showNamesButton.setBounds (20, 50, 140, 30);
}
} // namespace bnk
