/*
 * Paints the panel from back to front: shelf, face, highlight, then paintOverlays and onPaint, so
 * whatever these two draw lies on top. The colours are asked of the IGadget at each paint, so a
 * changed gradient shows at the next repaint.
 */
#include "engine/gadget/GadgetBody.h"

#include "engine/gfx/Shapes.h"

GadgetBody::GadgetBody (IGadget& g) : gadget (g) {}

GadgetBody::~GadgetBody() = default;

juce::Rectangle<float> GadgetBody::getFrontBounds() const
{
    return { 0.0f, 6.0f, (float) getWidth(), (float) juce::jmax (getHeight() - 6, 0) };
}

// The top inset is the 6-pixel shelf plus 10: a 200 x 206 body gives (10, 16, 180, 180), and one
// smaller than the insets gives an empty area.
juce::Rectangle<float> GadgetBody::getClientArea() const
{
    return { 10.0f, 16.0f, (float) juce::jmax (getWidth() - 20, 0), (float) juce::jmax (getHeight() - 26, 0) };
}

void GadgetBody::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    juce::Path shelf;
    shelf.startNewSubPath (8.0f, 0.0f);
    shelf.lineTo (w - 8.0f, 0.0f);
    shelf.lineTo (w, 6.0f);
    shelf.lineTo (0.0f, 6.0f);
    shelf.closeSubPath();
    g.setColour (gadget.getColour().darker (0.7f));
    g.fillPath (shelf);
    g.setColour (gadget::kOutlineColor);
    g.strokePath (shelf, juce::PathStrokeType (1.0f));

    const juce::Rectangle<float> front { 0.0f, 6.0f, w, h - 6.0f };
    if (backgroundImage != nullptr)
    {
        g.setColour (gadget::kOutlineColor);
        gfx::fillRoundedRectWithImage (g, front, *backgroundImage, 10.0f, false, false, true, true);
    }
    else
    {
        g.setGradientFill (gadget.getGradient());
        gfx::fillRoundedRect (g, front, 10.0f, false, false, true, true);
        g.setColour (gadget::kOutlineColor);
        gfx::drawRoundedRect (g, front, 10.0f, 1.0f, false, false, true, true);
        // Chosen again because setColour for the outline replaced the gradient.
        g.setGradientFill (gadget.getGradient());
        gfx::fillRoundedRect (g, { 4.0f, 6.0f, w - 10.0f, h - 12.0f }, 10.0f, false, false, true, true);
    }

    g.setColour (juce::Colour (0x66ffffff));
    gfx::fillRoundedRect (g, { 8.0f, 9.0f, w - 16.0f, 3.0f }, 1.5f, true, true, true, true);

    paintOverlays (g);
    if (onPaint)
        onPaint (g);
}
