#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
// An arrow button at one end of a scroll bar. Holding it repeats: one click at the press,
// then, once half a second has passed, one at every 50 ms tick until the release.
class ScrollBarButton : public juce::Component, private juce::Timer
{
public:
    enum class Direction : int { downOrRight = 0, upOrLeft = 1 };

    explicit ScrollBarButton (Direction direction);

    void setIsVertical (bool shouldBeVertical);
    bool isRepeating() const { return isTimerRunning(); }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    std::function<void()> onClick;

private:
    void timerCallback() override;

    bool vertical = true;
    Direction direction;
    juce::uint32 pressTime = 0;
};
} // namespace ui
