#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui
{
// A two-state tab with rounded lower corners; a subclass paints its content. A selected tab
// is lit and its content sits one pixel lower and to the right.
class Tab : public juce::Component
{
public:
    enum class State : int { notSelected = 0, selected = 1 };

    // Swaps the two states and reports the new one; any other value stays as it is, unreported.
    void toggleState();

    void paint (juce::Graphics& g) override;

    virtual void paintTabContent (juce::Graphics& g, juce::Rectangle<float>& contentArea);
    virtual void stateChanged (State newState);

    juce::Colour colour { 0xff666666 };
    State state = State::notSelected;
};
} // namespace gui
