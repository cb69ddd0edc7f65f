#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A rotary knob bound to a numeric property of a state tree. It sweeps 270 degrees: the
// lowest value points down-left, the middle straight up, the highest down-right. A drag
// writes the property; the knob shows what the tree holds.
class GadgetKnob : public juce::Component, public juce::ValueTree::Listener
{
public:
    GadgetKnob();
    ~GadgetKnob() override;

    void attachValueTreeProperty (juce::ValueTree tree, juce::Identifier id);

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    float getValue() const { return value; }
    // The centre of the indicator dot for the current value.
    juce::Point<float> getIndicatorCentre() const;
    // The knob's outline in its own coordinates, for the owner to cast a shadow with.
    juce::Path getPathForShadow() const;

private:
    float value = 1.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    juce::ValueTree boundTree;
    juce::Identifier boundId;
};
