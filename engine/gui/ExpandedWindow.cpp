/*
 * Fills the whole component with pink, then draws a one-pixel black frame.
 */
#include "engine/gui/ExpandedWindow.h"

namespace gui
{
void ExpandedWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffffc0cb));
    g.setColour (juce::Colours::black);
    g.drawRect (getLocalBounds());
}
} // namespace gui
