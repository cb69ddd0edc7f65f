#pragma once

#include "engine/gadget/GadgetButton.h"
#include "products/bnk/State.h"

namespace bnk
{
// The drum sticking window's side drawer: the toggle "Show Rudiment Names", bound to the state,
// so a change made through any handle of the tree relights it at once.
class BnkDrawer : public juce::Component
{
public:
    explicit BnkDrawer (State state);

    GadgetButton& getShowNamesButton() { return showNamesButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    State state;
    GadgetButton showNamesButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BnkDrawer)
};
} // namespace bnk
