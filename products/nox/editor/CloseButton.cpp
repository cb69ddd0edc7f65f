/*
 * Paints its own face in place of the stock text button look, using a hover flag that the enter
 * and exit handlers set before asking for a repaint.
 */
#include "products/nox/editor/CloseButton.h"

#include "engine/gfx/Shapes.h"

#include <EmbeddedResources.h>

namespace nox
{
CloseButton::CloseButton()
    : image (juce::ImageCache::getFromMemory (embedded::resources::close_png, (int) embedded::resources::close_pngSize))
{
}

void CloseButton::mouseEnter (const juce::MouseEvent& e)
{
    hovered = 1;
    // The base handler still has to run, because it keeps the button's own over and down states.
    juce::TextButton::mouseEnter (e);
    repaint();
}

void CloseButton::mouseExit (const juce::MouseEvent& e)
{
    hovered = 0;
    juce::TextButton::mouseExit (e);
    repaint();
}

void CloseButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto base = juce::Colour (baseColour);
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (hovered != 0 ? base : base.darker (0.2f));
    g.fillRoundedRectangle (bounds, 2.0f);
    g.setColour (juce::Colour (0x66000000));
    // Half a pixel of inset keeps the 1 px stroke wholly inside the bounds.
    g.drawRoundedRectangle (bounds.reduced (0.5f), 2.0f, 1.0f);
    g.drawImageAt (image, 9, 9);
}
} // namespace nox
