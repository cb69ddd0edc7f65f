#pragma once

#include "products/nox/core/NoxTempoState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace nox
{
// The shape given to newly drawn tempo nodes: a two-way switch, jump on its left half and ramp
// on its right, the selected half pressed in. A press writes the half it lands on into the
// tempo state's nodeReachShape.
class NodeReachShapeSwitch : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit NodeReachShapeSwitch (NoxTempoState& state);
    ~NodeReachShapeSwitch() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // 0 jump, 1 ramp.
    int getShape() const { return shape; }

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override;
    void readShape();

    juce::Colour offColour { 0xfff9b233 }, onColour { 0xfff49f16 }, borderColour { 0xff432918 };
    int shape = 0;
    NoxTempoState& tempoState;
    std::unique_ptr<juce::Drawable> jumpIcon, rampIcon;
    juce::ValueTree stateTree;
};
} // namespace nox
