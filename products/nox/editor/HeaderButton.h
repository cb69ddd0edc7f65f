#pragma once

#include "engine/gui/MessageSender.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox::header
{
// A 21 × 21 toggle face of a track header: a rounded key with a letter that lights up in its
// own colour while on. It holds only what it shows; the subclasses decide what a press means
// and set `state` from the staff they follow.
class HeaderButton : public juce::Component, public gui::MessageSender
{
public:
    HeaderButton();

    void paint (juce::Graphics& g) override;

    int getState() const { return state; }

    static constexpr int size = 21;

protected:
    // Shown while `state` is 1.
    juce::Colour colour { juce::Colours::red };
    juce::String label { "B" };
    // 1 on, 0 off.
    int state = 0;
};
} // namespace nox::header
