/*
 * Paints the fill first, then the outline over its edge, and calls postPaint last, so what an
 * override draws there lies on top of both.
 */
#include "engine/gadget/GadgetHead.h"

#include "engine/gfx/Shapes.h"

GadgetHead::GadgetHead (IGadget& g) : gadget (g) {}

GadgetHead::~GadgetHead() = default;

void GadgetHead::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    if (ownColour.has_value())
        g.setColour (*ownColour);
    else
        g.setGradientFill (gadget.getGradient());
    gfx::fillRoundedRect (g, bounds, 10.0f, true, true, false, false);
    g.setColour (gadget::kOutlineColor);
    gfx::drawRoundedRect (g, bounds, 10.0f, 1.0f, true, true, false, false);
    postPaint (g);
}
