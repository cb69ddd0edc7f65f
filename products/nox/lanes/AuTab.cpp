/*
 * Draws one tab from its colour, label and hover flag, and turns mouse events into changes of that
 * flag or a call of onClick. Entering and leaving repaint at once, because the fill depends on the
 * flag.
 */
#include "products/nox/lanes/AuTab.h"

#include "engine/gfx/FontTable.h"
#include "engine/gfx/Shapes.h"

namespace nox::au
{
AuTab::AuTab()
{
    setOpaque (true);
}

void AuTab::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (hover ? colour.brighter (0.5f) : colour);
    gfx::fillRoundedRect (g, area, 3.0f, true, true, false, false);
    g.setColour (juce::Colour (0x66000000));
    gfx::drawRoundedRect (g, area, 3.0f, 1.0f, true, true, false, false);

    g.setColour (juce::Colours::black);
    gfx::setFont (g, gfx::fontStyle (8));
    g.drawText (label, getLocalBounds(), juce::Justification::centred, false);
}

void AuTab::mouseDown (const juce::MouseEvent&)
{
    // The callback is optional, and calling an empty std::function would throw.
    if (onClick)
        onClick();
}

void AuTab::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void AuTab::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}
} // namespace nox::au
