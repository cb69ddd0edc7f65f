/*
 * Fires onClick at the press and repeats it from a timer while the button is held. The press
 * records its time and starts the timer, each tick compares against that time, and the release
 * stops it.
 */
#include "engine/ui/ScrollBarButton.h"

namespace ui
{
namespace
{
constexpr int repeatTickMs = 50;
constexpr juce::uint32 repeatDelayMs = 500;
} // namespace

ScrollBarButton::ScrollBarButton (Direction d) : direction (d) {}

void ScrollBarButton::setIsVertical (bool shouldBeVertical)
{
    vertical = shouldBeVertical;
    repaint();
}

void ScrollBarButton::mouseDown (const juce::MouseEvent&)
{
    if (! onClick)
        return;

    pressTime = juce::Time::getMillisecondCounter();
    // Started before the first click, so no member is touched after the callback returns.
    startTimer (repeatTickMs);
    onClick();
}

void ScrollBarButton::mouseUp (const juce::MouseEvent&)
{
    stopTimer();
}

void ScrollBarButton::timerCallback()
{
    // The unsigned difference stays right when the millisecond counter wraps round.
    if (juce::Time::getMillisecondCounter() - pressTime >= repeatDelayMs && onClick)
        onClick();
}

void ScrollBarButton::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour (juce::Colour (0xff666666));
    g.drawRect (getLocalBounds(), 1);

    const auto cx = (float) (w / 2);
    const auto cy = (float) (h / 2);
    const auto s = 0.4f * (float) juce::jmin (w, h);
    // The sign turns the arrow round: at 20 by 20, s is 8, so the down arrow has its base at y 6
    // and its tip at y 18, the up arrow 14 and 2.
    const auto e = direction == Direction::downOrRight ? s : -s;

    juce::Path arrow;
    if (vertical)
        arrow.addTriangle (cx - s, cy - e / 2, cx + s, cy - e / 2, cx, cy + e);
    else
        arrow.addTriangle (cx - e / 2, cy - s, cx - e / 2, cy + s, cx + e, cy);

    g.setColour (juce::Colour (0xffdddddd));
    g.fillPath (arrow);
}
} // namespace ui
