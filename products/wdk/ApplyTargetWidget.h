#pragma once

#include "engine/gadget/GadgetButton.h"
#include "products/wdk/State.h"

namespace wdk
{
// "All Staves" and "Selected Staves" side by side: the one that matches the state's
// applyTarget is lit, and a click on either writes its target.
class ApplyTargetWidget : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit ApplyTargetWidget (State state);
    ~ApplyTargetWidget() override;

    void resized() override;

    GadgetButton& getAllStavesButton() { return allStavesButton; }
    GadgetButton& getSelectedStavesButton() { return selectedStavesButton; }

private:
    void syncFromState();
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    State state;
    // Our own handle: a listener hears only the ValueTree object it was added to.
    juce::ValueTree stateTree;
    GadgetButton allStavesButton;
    GadgetButton selectedStavesButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ApplyTargetWidget)
};
} // namespace wdk
