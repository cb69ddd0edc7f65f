#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace fnx
{
// The small "x" at the end of a stem row. A release after a press asks for the removal; the
// row goes only when the tool has the score's answer.
class FnxRemoveStemButton : public juce::Component
{
public:
    enum class Look
    {
        normal = 0,
        hovered = 1,
        pressed = 2
    };

    FnxRemoveStemButton();

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    Look getLook() const { return look; }

    std::function<void()> onClick;

private:
    void setLook (Look newLook);

    Look look = Look::normal;
    bool pressedDown = false;
};
} // namespace fnx
