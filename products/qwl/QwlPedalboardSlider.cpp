/*
 * Turns presses and drags into one of three pedal positions and paints the knob there. Both mouse
 * handlers go through moveTo(), so the knob snaps between positions instead of following the
 * pointer.
 */
#include "products/qwl/QwlPedalboardSlider.h"

#include <EmbeddedResources.h>

namespace qwl
{
QwlPedalboardSlider::QwlPedalboardSlider()
{
    knob = juce::ImageCache::getFromMemory (embedded::resources::harpPedal_png, (int) embedded::resources::harpPedal_pngSize);
}

QwlPedalboardSlider::~QwlPedalboardSlider() = default;

// With a height of 100 a third is 33: y up to 32 is flat, 33 to 65 natural, 66 and up sharp. A
// drag past either end keeps the end position.
QwlPedalPosition QwlPedalboardSlider::positionAt (int y, int height)
{
    const auto third = height / 3;
    if (y < third)
        return QwlPedalPosition::flat;
    if (y >= 2 * third)
        return QwlPedalPosition::sharp;
    return QwlPedalPosition::natural;
}

void QwlPedalboardSlider::moveTo (float y)
{
    const auto newPosition = positionAt ((int) y, getHeight());
    // A drag sends many events within the same third; only a real change is reported.
    const auto changed = newPosition != position;
    // Stored before the callback, so code that reads or sets the position from onChange already
    // finds the new one.
    position = newPosition;
    if (changed && onChange != nullptr)
        onChange (noteName, position);
    repaint();
}

void QwlPedalboardSlider::mouseDown (const juce::MouseEvent& e)
{
    moveTo (e.position.y);
}

void QwlPedalboardSlider::mouseDrag (const juce::MouseEvent& e)
{
    moveTo (e.position.y);
}

void QwlPedalboardSlider::paint (juce::Graphics& g)
{
    const auto track = juce::Rectangle<int> ((getWidth() - trackWidth) / 2, 0, trackWidth, getHeight()).toFloat();
    g.setColour (juce::Colour (0x66000000));
    g.fillRoundedRectangle (track, 4.0f);
    g.setColour (juce::Colour (0xff333333));
    g.drawRoundedRectangle (track, 4.0f, 1.0f);

    if (! knob.isValid())
        return;
    const auto centreY = position == QwlPedalPosition::sharp  ? getHeight() - knobMargin
                         : position == QwlPedalPosition::flat ? knobMargin
                                                              : getHeight() / 2;
    g.drawImageAt (knob, (getWidth() - knob.getWidth()) / 2, centreY - knob.getHeight() / 2);
}
} // namespace qwl
