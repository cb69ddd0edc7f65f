/*
 * Draws one weight with its number and hands presses and drags to callbacks. It neither moves
 * itself nor changes the value, which it reads through a reference at each paint, so whoever
 * changes the value must also repaint it.
 */
#include "products/nox/tempo/PendulumWeight.h"

#include "engine/gfx/FontTable.h"

namespace nox
{
// Keeps a reference, so the int must live as long as the weight.
PendulumWeight::PendulumWeight (Mode m, int& v)
    : mode (m), value (v)
{
}

PendulumWeight::~PendulumWeight() = default;

void PendulumWeight::mouseDown (const juce::MouseEvent& e)
{
    if (onPress)
        onPress (e);
}

void PendulumWeight::mouseDrag (const juce::MouseEvent& e)
{
    if (onDrag)
        onDrag (e);
}

void PendulumWeight::mouseUp (const juce::MouseEvent&)
{
}

juce::Colour PendulumWeight::getTextColour() const
{
    // Strictly above the maximum: an upper bound of 200 keeps the normal colour, 220 does not.
    return mode == Mode::upper && value > scaleMaximum ? overMaximumTextColour : textColour;
}

void PendulumWeight::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    // An upper weight 30 px wide runs from 1.5 to 28.5 at the top and from 6.5 to 23.5 at the
    // bottom; a lower one is the reverse. The 1.5 is half the 3 px stroke, which keeps the wide
    // edge's outline inside the sides.
    const auto narrowInset = 6.5f, wideInset = 1.5f;
    const auto topInset = mode == Mode::upper ? wideInset : narrowInset;
    const auto bottomInset = mode == Mode::upper ? narrowInset : wideInset;

    juce::Path outline;
    outline.startNewSubPath (topInset, 0.0f);
    outline.lineTo (w - topInset, 0.0f);
    outline.lineTo (w - bottomInset, h);
    outline.lineTo (bottomInset, h);
    outline.closeSubPath();
    // Each corner becomes a curve through it, from 3 px before to 3 px after.
    const auto shape = outline.createPathWithRoundedCorners (3.0f);

    g.setColour (juce::Colour (0xff7f3014));
    g.fillPath (shape);
    g.setColour (juce::Colour (0xff4c2b0f));
    g.strokePath (shape, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setColour (juce::Colour (0x22ffffff));
    if (mode == Mode::upper)
        g.fillRect (2, 1, getWidth() - 4, 1);
    else
        g.fillRect (7, 1, getWidth() - 9, 1);

    g.setColour (getTextColour());
    gfx::setFont (g, gfx::fontStyle (3));
    g.drawText (juce::String (value), getLocalBounds(), juce::Justification::centred, false);
}
} // namespace nox
