#pragma once

#include "products/dvxm/DvxState.h"
#include "products/dvxm/IDvxKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace dvxm
{
// The dial's face: each position's label around the circle and a marker behind the key the
// passage is in. It lies over the needle and passes its mouse events on to the dial.
class DvxKnobPlate : public juce::Component, public juce::ValueTree::Listener
{
public:
    DvxKnobPlate (IDvxKnob& knob, DvxState state);
    ~DvxKnobPlate() override;

    void paint (juce::Graphics& g) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    // Where the label of the option sits: its centre, in the face's coordinates.
    juce::Point<float> getLabelCentre (int option) const;

private:
    IDvxKnob& knob;
    DvxState state;
    juce::ValueTree tree; // the handle listened on
};
} // namespace dvxm
