/*
 * Binds three knobs to weight properties of one shared state tree, places them at fixed bounds and
 * paints their shadows and captions. The constructor shows and attaches the knobs; postPaint reads
 * their current bounds, so moving a knob in resized moves its decoration too.
 */
#include "products/otq/OtqGadgetHead.h"

#include "engine/gfx/FontTable.h"

namespace otq
{
OtqGadgetHead::OtqGadgetHead (IGadget& w, OtqState s)
    : GadgetHead (w), state (std::move (s)), window (w)
{
    const std::pair<GadgetKnob*, const juce::Identifier*> knobs[] { { &third, &IDs::jumpToClosestWeight },
                                                                   { &fifth, &IDs::jumpToFifthWeight },
                                                                   { &octave, &IDs::jumpToOctaveWeight } };
    for (const auto& [knob, key] : knobs)
    {
        addAndMakeVisible (*knob);
        knob->attachValueTreeProperty (state.tree, *key);
    }
}

void OtqGadgetHead::resized()
{
    third.setBounds (8, 10, 35, 35);
    fifth.setBounds (53, 10, 35, 35);
    octave.setBounds (98, 10, 35, 35);
}

void OtqGadgetHead::postPaint (juce::Graphics& g)
{
    const std::pair<GadgetKnob*, const char*> knobs[] { { &third, "THIRD" }, { &fifth, "FIFTH" }, { &octave, "OCTAVE" } };
    const juce::DropShadow shadow (window.getColour().darker (0.8f), 10, { 5, 5 });
    for (const auto& [knob, label] : knobs)
    {
        auto outline = knob->getPathForShadow();
        // The outline is taken as relative to the knob, so it is shifted by the knob's position
        // before being drawn here; a knob at (53, 10) moves it by 53 and 10.
        outline.applyTransform (juce::AffineTransform::translation ((float) knob->getX(), (float) knob->getY()));
        shadow.drawForPath (g, outline);

        g.setFont (gfx::getFont (gfx::fontStyle (7)).withHeight (12.0f));
        g.setColour (juce::Colour (0xfffff4c5));
        g.drawText (label, knob->getX(), knob->getBottom(), knob->getWidth(), 20, juce::Justification::centred, true);
    }
}
} // namespace otq
