/*
 * Paints the thumb in upright coordinates for both orientations and repaints when the hover state
 * or the orientation changes.
 */
#include "engine/ui/ScrollBarThumb.h"

namespace ui
{
void ScrollBarThumb::setIsVertical (bool shouldBeVertical)
{
    vertical = shouldBeVertical;
    repaint();
}

void ScrollBarThumb::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void ScrollBarThumb::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void ScrollBarThumb::paint (juce::Graphics& g)
{
    // Drawn for a vertical thumb; a horizontal one is the same turned on its side.
    const auto w = (float) (vertical ? getWidth() : getHeight());
    // A horizontal thumb of 100 by 20 is thus drawn as 20 wide and 100 high before the axes are
    // swapped.
    const auto h = (float) (vertical ? getHeight() : getWidth());
    if (! vertical)
        g.addTransform (juce::AffineTransform (0, 1, 0, 1, 0, 0)); // swaps x and y

    const juce::Rectangle<float> body (2, 0, w - 4, h);
    const auto base = juce::Colour (0xff666666);
    g.setColour (hover ? base.brighter (0.4f) : base);
    g.fillRoundedRectangle (body, 5.0f);
    g.setColour (juce::Colour (0x22ffffff));
    // The light outline is twice as wide as the dark one drawn over it, so a faint rim stays
    // visible on both sides.
    g.drawRoundedRectangle (body, 5.0f, 2.0f);
    g.setColour (juce::Colour (0xaa000000));
    g.drawRoundedRectangle (body, 5.0f, 1.0f);

    // The grip's lines start 0, 4 and 8 below p: a height of 40 puts them at 16, 20 and 24.
    // Rounding p keeps them on whole pixels.
    const auto p = (float) juce::roundToInt ((h - 8) / 2);
    const auto length = (w - 4) / 2;
    g.setColour (juce::Colour (0x33ffffff));
    for (int i = 0; i < 3; ++i)
        g.fillRect (juce::Rectangle<float> ((w - length) / 2, p + 4.0f * (float) i, length, 1));
}
} // namespace ui
