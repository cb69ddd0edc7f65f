/*
 * Draws a two-state tool button and calls its callback as soon as the mouse goes down, not on
 * release. The selected flag picks the face colour, the top highlight and the icon's offset.
 */
#include "products/nox/editor/EditToolbarButton.h"

#include "engine/gfx/Shapes.h"

namespace nox
{
EditToolbarButton::~EditToolbarButton() = default;

void EditToolbarButton::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void EditToolbarButton::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto r = static_cast<float> (cornerRadius);
    const auto body = selected == 1 ? selectedColour : unselectedColour;

    g.setColour (body);
    gfx::fillRoundedRect (g, bounds, r, true, true, true, true);
    g.setColour (borderColour);
    gfx::drawRoundedRect (g, bounds, r, 1.0f, true, true, true, true);

    // A raised button catches the light along its top edge.
    if (selected != 1)
    {
        // The highlight stops one corner radius short of each side: on a button 34 px wide it runs
        // from x = 3 to x = 31.
        g.setColour (body.brighter (0.6f));
        g.drawRect (juce::Rectangle<float> (bounds.getX() + r, bounds.getY() + 1.0f, bounds.getWidth() - 2.0f * r, 1.0f), 1.0f);
    }

    if (icon.isValid())
    {
        const auto area = selected == 1 ? bounds.translated (1.0f, 1.0f) : bounds;
        // The icon keeps its proportions and is centred, and may be enlarged as well as reduced to
        // fit.
        g.drawImageWithin (icon, juce::roundToInt (area.getX()), juce::roundToInt (area.getY()),
                           juce::roundToInt (area.getWidth()), juce::roundToInt (area.getHeight()),
                           juce::RectanglePlacement::xMid | juce::RectanglePlacement::yMid, false);
    }
}
} // namespace nox
