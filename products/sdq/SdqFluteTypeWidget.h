#pragma once

#include "engine/gadget/GadgetButton.h"
#include "products/sdq/SdqState.h"

namespace sdq
{
// The head's switch between the five- and six-hole flute: writes `fluteType` and lights the
// button of the type the state holds.
class SdqFluteTypeWidget : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit SdqFluteTypeWidget (SdqState state);
    ~SdqFluteTypeWidget() override;

    void syncFromState();
    void resized() override;

    GadgetButton& getFiveHoleButton() { return fiveHole; }
    GadgetButton& getSixHoleButton() { return sixHole; }

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    SdqState state;
    juce::ValueTree listenedTree;
    GadgetButton fiveHole, sixHole;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SdqFluteTypeWidget)
};
} // namespace sdq
