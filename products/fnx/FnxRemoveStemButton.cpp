/*
 * Draws a small "x" whose look follows the mouse and reports a click on release.
 */
#include "products/fnx/FnxRemoveStemButton.h"

#include "engine/gfx/FontTable.h"

namespace fnx
{
FnxRemoveStemButton::FnxRemoveStemButton()
{
    setSize (15, 15);
}

void FnxRemoveStemButton::setLook (Look newLook)
{
    look = newLook;
    repaint();
}

void FnxRemoveStemButton::mouseDown (const juce::MouseEvent&)
{
    pressedDown = true;
    setLook (Look::pressed);
}

void FnxRemoveStemButton::mouseUp (const juce::MouseEvent&)
{
    // Reads and clears the flag in one step, so a release without a press before it is ignored and
    // one press gives one click.
    if (! std::exchange (pressedDown, false))
        return;
    setLook (isMouseOver() ? Look::hovered : Look::normal);
    // The callback runs last, after the look is settled, so nothing here touches the button
    // afterwards.
    if (onClick)
        onClick();
}

void FnxRemoveStemButton::mouseEnter (const juce::MouseEvent&)
{
    setLook (Look::hovered);
}

void FnxRemoveStemButton::mouseExit (const juce::MouseEvent&)
{
    setLook (Look::normal);
}

void FnxRemoveStemButton::paint (juce::Graphics& g)
{
    const juce::Colour ink { 0xff111111 };
    auto area = getLocalBounds();
    // A shift of one pixel right and down makes the press visible.
    if (look == Look::pressed)
        area.translate (1, 1);
    g.setColour (look == Look::hovered ? ink.brighter (0.3f) : ink);
    gfx::setFont (g, gfx::fontStyle (3));
    g.drawText ("x", area, juce::Justification::centred, true);
}
} // namespace fnx
