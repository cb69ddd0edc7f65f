/*
 * Paints a small square button in layers from back to front, each covering part of the one before.
 * Subclasses supply the label, the colour and the state; only state 1 draws as on, and any other
 * value draws as off.
 */
#include "products/nox/editor/HeaderButton.h"

#include "engine/gfx/FontTable.h"

namespace nox::header
{
HeaderButton::HeaderButton()
{
    setSize (size, size);
}

void HeaderButton::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    constexpr float corner = 4.0f;

    const bool on = state == 1;
    const auto base = on ? colour : juce::Colour (0xff666666);
    const auto textColour = on ? juce::Colour (0xdd000000) : juce::Colour (0xffcccccc);

    g.setColour (juce::Colour (0xff111111));
    // Sizes are held at 0 or more throughout, so a tiny button never yields a negative rectangle.
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (w - 2.0f, 0.0f), std::max (h - 2.0f, 0.0f), corner, 1.0f);

    g.setColour (juce::Colour (0x33000000));
    g.fillRoundedRectangle (3.0f, 3.0f, std::max (w - 3.0f, 0.0f), std::max (h - 3.0f, 0.0f), corner);

    if (on)
    {
        // Painted before the face, so the glow shows mainly as a thin rim around it.
        g.setColour (colour.withAlpha (0.2f));
        g.fillRoundedRectangle (0.0f, 0.0f, std::max (w, 3.0f) - 1.0f, std::max (h, 3.0f) - 1.0f, corner);
    }

    g.setGradientFill (juce::ColourGradient::vertical (base.brighter (0.2f), 0.0f, base.darker (0.4f), h));
    g.fillRoundedRectangle (1.0f, 1.0f, std::max (w - 3.0f, 0.0f), std::max (h - 3.0f, 0.0f), corner);
    g.setColour (base);
    // One pixel smaller on each side than the gradient beneath, which stays visible as a bevelled
    // edge.
    g.fillRoundedRectangle (2.0f, 2.0f, std::max (w - 5.0f, 0.0f), std::max (h - 5.0f, 0.0f), corner);

    g.setColour (textColour);
    g.setFont (gfx::getFont (gfx::FontStyle::style15));
    g.drawText (label, juce::Rectangle<float> (1.0f, 0.0f, std::max (w - 3.0f, 0.0f), std::max (h - 3.0f, 0.0f)),
                juce::Justification::centred, true);
}
} // namespace nox::header
