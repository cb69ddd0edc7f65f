#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
// A three-state check box that never changes its own state: a click reports the state the
// user asks for (a mixed box asks to become checked), and the owner, which keeps the real
// state, sets it back with setState.
class CheckBox : public juce::Component
{
public:
    enum class State : int { checked = 0, unchecked = 1, mixed = 2 };

    // No callback; the owner repaints when needed.
    void setState (State newState) { state = newState; }
    State getState() const { return state; }

    void mouseDown (const juce::MouseEvent& event) override;

    // The same report as a press, for the keyboard or the program.
    void simulateClick();

    void paint (juce::Graphics& g) override;

    std::function<void (State)> onChange;
    juce::Colour colour { 0xff111111 };

private:
    State state = State::unchecked;
};
} // namespace ui
