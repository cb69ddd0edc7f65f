#pragma once

#include "products/nox/core/NoxTempoState.h"
#include "products/nox/tempo/PendulumWeight.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
// The tempo tray's bpm range control: a metronome rod with a scale up to 200 bpm and two
// weights that set the lower and the upper bound of the range the tempo lane shows. Drags move
// a bound in steps of 20 bpm and write it into the tempo state; the weights are placed from
// the state. The upper bound stops at the top of the scale, unless the drag started with it
// already there: then it may go on above.
class Pendulum : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit Pendulum (NoxTempoState& state);
    ~Pendulum() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getLowerBpm() const { return lowerBpm; }
    int getUpperBpm() const { return upperBpm; }
    PendulumWeight& getLowerWeight() { return lowerWeight; }
    PendulumWeight& getUpperWeight() { return upperWeight; }

    // The centre height of a bpm value on the scale.
    double valueToCentreY (int value) const;
    // The bound under a height, in steps of 20 bpm.
    int centreYToValue (int y) const;

private:
    int usableHeight() const;
    void readRange();
    void placeUpperWeight();
    void placeLowerWeight();
    void placeWeight (PendulumWeight& weight, double centre);
    void dragUpper (const juce::MouseEvent& e);
    void dragLower (const juce::MouseEvent& e);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override;

    NoxTempoState& tempoState;
    PendulumWeight lowerWeight, upperWeight;
    int lowerBpm = -1, upperBpm = -1;
    int rodWidth = 10, weightHeight = 22, scaleMaximum = 200, topMargin = 15, bottomMargin = 10, scaleStep = 20;
    juce::Colour rodColour { 0xff995939 }, rodBorderColour { 0xff4c2b0f };
    bool freeUpper = false;
    juce::ValueTree stateTree;
};
} // namespace nox
