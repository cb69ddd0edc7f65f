/*
 * Turns arrow clicks and thumb drags into clamped position requests, and derives the thumb's place
 * from the position and the two sizes. Position is a plain field, so writing it moves nothing
 * until a size setter or a layout runs placeThumb. Dragging uses the inverse of the placement
 * formula, so the two must change together.
 */
#include "engine/ui/ScrollBar.h"

namespace ui
{
namespace
{
constexpr int buttonSize = 20;
constexpr float minThumbLength = 20;
constexpr float arrowStep = 25;
} // namespace

ScrollBar::ScrollBar()
{
    addAndMakeVisible (upButton);
    addAndMakeVisible (downButton);
    addAndMakeVisible (thumb);
    // The thumb's mouse events also reach the bar's handlers, with coordinates relative to the
    // thumb.
    thumb.addMouseListener (this, false);
    upButton.onClick = [this] { requestStep (-arrowStep * stepFactor); };
    downButton.onClick = [this] { requestStep (arrowStep * stepFactor); };
}

ScrollBar::~ScrollBar()
{
    thumb.removeMouseListener (this);
}

void ScrollBar::setContentSize (float size)
{
    contentSize = size;
    // Content shorter than the viewport leaves nothing to scroll: a negative maximum would
    // turn every requested position negative.
    maximum = juce::jmax (contentSize - viewportSize, minimum);
    placeThumb();
    repaint();
}

void ScrollBar::setViewPortSize (float size)
{
    viewportSize = size;
    maximum = juce::jmax (contentSize - viewportSize, minimum);
    placeThumb();
    repaint();
}

void ScrollBar::setIsVertical (bool shouldBeVertical)
{
    vertical = shouldBeVertical;
    upButton.setIsVertical (vertical);
    downButton.setIsVertical (vertical);
    thumb.setIsVertical (vertical);
    resized();
}

void ScrollBar::resized()
{
    upButton.setBounds (0, 0, buttonSize, buttonSize);
    downButton.setBounds (0, getHeight() - buttonSize, buttonSize, buttonSize);
    placeThumb();
}

float ScrollBar::trackLength() const
{
    return (float) (getHeight() - 2 * buttonSize);
}

float ScrollBar::thumbLength() const
{
    const auto track = trackLength();
    // The thumb takes the viewport's share of the content: a track of 200, viewport 200 and
    // content 1000 give 40. Content 4000 would give 10, raised to the minimum of 20. The track
    // caps the length, and a bar lower than its two buttons ends at 0.
    const auto length = contentSize <= 0 ? minThumbLength
                                         : juce::jmin (track, juce::jmax (minThumbLength, viewportSize / contentSize * track));
    return juce::jmax (length, 0.0f);
}

void ScrollBar::placeThumb()
{
    const auto length = thumbLength();
    const auto range = maximum - minimum;
    // With that 40-long thumb, position 400 of 800 gives 0.5 * (200 - 40) = 80, so the thumb
    // starts at y 100, below the button.
    const auto offset = range != 0 ? position / range * (trackLength() - length) : 0.0f;
    thumb.setBounds (juce::Rectangle<float> (0, (float) buttonSize + offset, (float) getWidth(), length).toNearestInt());
}

float ScrollBar::clampToRange (float p) const
{
    return juce::jmin (juce::jmax (p, minimum), maximum);
}

void ScrollBar::requestStep (float step)
{
    if (onScroll)
        onScroll (clampToRange (position + step));
}

void ScrollBar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff333333));
    g.setColour (juce::Colour (0x66000000));
    // The shadow reaches beyond the thumb's bounds, so the bar draws it and the size setters
    // repaint the whole bar.
    g.fillRoundedRectangle (thumb.getBounds().toFloat().translated (2, 2), 5.0f);
}

void ScrollBar::mouseDown (const juce::MouseEvent& event)
{
    if (event.eventComponent != &thumb)
        return;
    grabOffset = event.position.y;
}

void ScrollBar::mouseDrag (const juce::MouseEvent& event)
{
    if (event.eventComponent != &thumb)
        return;

    // The thumb moves under the mouse during a drag, so y is taken in the bar's coordinates, which
    // stay still.
    const auto y = event.getEventRelativeTo (this).position.y;
    const auto free = trackLength() - thumbLength();
    // Grabbed at 10 and dragged to y 110, that thumb requests (110 - 10 - 20) / 160 * 800 = 400. A
    // thumb filling the track has no free length and requests 0.
    const auto requested = free != 0 ? (y - grabOffset - (float) buttonSize) / free * (maximum - minimum) : 0.0f;
    if (onScroll)
        onScroll (clampToRange (requested));
}
} // namespace ui
