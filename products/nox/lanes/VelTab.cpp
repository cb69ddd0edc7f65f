/*
 * Turns presses on the tab into messages that show or hide the velocity lanes, and draws the tab's
 * label.
 */
#include "products/nox/lanes/VelTab.h"

#include "engine/gfx/FontTable.h"

namespace nox::ve
{
VelTab::VelTab()
{
    colour = juce::Colour (tabColour);
}

void VelTab::mouseDown (const juce::MouseEvent&)
{
    toggleState();
    repaint();
}

void VelTab::stateChanged (gui::Tab::State newState)
{
    KeyEditorHubMsg message;
    // Every state other than selected sends the hide message.
    message.kind = newState == gui::Tab::State::selected ? KeyEditorHubMsg::showVelocityLanes
                                                         : KeyEditorHubMsg::hideVelocityLanes;
    sendMessage (message);
}

void VelTab::paintTabContent (juce::Graphics& g, juce::Rectangle<float>& area)
{
    gfx::setFont (g, gfx::fontStyle (9));
    g.setColour (juce::Colour (0x66000000));
    // The translucent black copy, one pixel right and down, goes first so the white text lies over
    // it.
    g.drawText ("Ve", area.translated (1.0f, 1.0f), juce::Justification::centred, false);
    g.setColour (juce::Colour (0xffffffff));
    g.drawText ("Ve", area, juce::Justification::centred, false);
}
} // namespace nox::ve
