/*
 * Paints a rounded, labelled button, light while `off` is 0, and runs `onClick` as soon as the
 * mouse goes down. A press leaves `off` alone; the owner sets it and repaints.
 */
#include "products/nox/lanes/SwitchButton.h"

#include "engine/gfx/FontTable.h"
#include "engine/gfx/Shapes.h"

namespace nox
{
SwitchButton::SwitchButton (juce::String text, Node::Type type)
    : label (std::move (text)), kind (type)
{
}

void SwitchButton::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (juce::Colour (off == 0 ? 0xff999999 : 0xff575756));
    gfx::fillRoundedRect (g, area, 3.0f, true, true, true, true);
    g.setColour (juce::Colour (0xff111111));
    gfx::drawRoundedRect (g, area, 3.0f, 1.0f, true, true, true, true);

    g.setColour (juce::Colours::white);
    gfx::setFont (g, gfx::fontStyle (0));
    auto textArea = getLocalBounds();
    // In a taller button the label sits in the bottom 20 px: at height 30 it is centred within y
    // 10 to 30.
    if (textArea.getHeight() > 20)
        textArea = textArea.removeFromBottom (20);
    g.drawText (label, textArea, juce::Justification::centred, false);
}

void SwitchButton::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}
} // namespace nox
