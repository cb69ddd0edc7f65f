/*
 * Draws the option labels on a circle, with a disc behind the source key's label. It keeps no
 * labels of its own: each paint asks the IDvxKnob for them, and the state only tells it when to
 * repaint.
 */
#include "products/dvxm/DvxKnobPlate.h"

#include "engine/gfx/FontTable.h"
#include "products/dvxm/DvxColours.h"

namespace dvxm
{
DvxKnobPlate::DvxKnobPlate (IDvxKnob& knobToAsk, DvxState stateToFollow)
    : knob (knobToAsk), state (std::move (stateToFollow)), tree (state.getTree())
{
    tree.addListener (this);
}

DvxKnobPlate::~DvxKnobPlate()
{
    tree.removeListener (this);
}

void DvxKnobPlate::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // The labels also depend on transposingMode, but DvxKnob repaints itself on that change, which
    // redraws this child too.
    if (property == dvx::IDs::selectedKey || property == dvx::IDs::sourceKey || property == dvx::IDs::knobKeyType)
        repaint();
}

juce::Point<float> DvxKnobPlate::getLabelCentre (int option) const
{
    // At least 1, so the division below never meets a zero.
    const auto count = juce::jmax (1, knob.getNumOptions());
    const auto radius = (float) (getWidth() - 25) / 2.0f;
    // The -90 puts option 0 at the top. With fifteen options, option 5 falls at 30 degrees, right
    // of the centre and below it.
    const auto angle = juce::degreesToRadians ((float) option * 360.0f / (float) count - 90.0f);
    return { (float) getWidth() / 2.0f + radius * std::cos (angle), (float) getHeight() / 2.0f + radius * std::sin (angle) };
}

void DvxKnobPlate::paint (juce::Graphics& g)
{
    gfx::setFont (g, gfx::fontStyle (7));
    for (int option = 0; option < knob.getNumOptions(); ++option)
    {
        const auto p = getLabelCentre (option);
        if (knob.optionIsSourceKey (option))
        {
            g.setColour (dvx::kByKeyColour);
            g.fillEllipse (p.x - 10.0f, p.y - 10.0f, 20.0f, 20.0f);
        }
        g.setColour (juce::Colours::black);
        g.drawText (knob.getOptionLabel (option), (int) (p.x - 20.0f), (int) (p.y - 10.0f), 40, 20, juce::Justification::centred, false);
    }
}
} // namespace dvxm
