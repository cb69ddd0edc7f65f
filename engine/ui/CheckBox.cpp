/*
 * Draws the box for its current state and turns a press into a request through onChange. Nothing
 * here alters the state or repaints, so a click without a callback has no effect.
 */
#include "engine/ui/CheckBox.h"

namespace ui
{
void CheckBox::mouseDown (const juce::MouseEvent&)
{
    simulateClick();
}

void CheckBox::simulateClick()
{
    if (onChange)
        onChange (state == State::checked ? State::unchecked : State::checked);
}

void CheckBox::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();

    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (bounds, 3.0f);
    g.setColour (colour);
    g.drawRoundedRectangle (bounds, 3.0f, 1.0f);

    if (state == State::checked)
    {
        juce::Path tick;
        // The corners are fractions of the size, so the tick scales with the box: at 20 by 20 it
        // runs from (5, 10) through (9, 14) to (15, 6).
        tick.startNewSubPath (0.25f * w, 0.5f * h);
        tick.lineTo (0.45f * w, 0.7f * h);
        tick.lineTo (0.75f * w, 0.3f * h);
        g.strokePath (tick, juce::PathStrokeType (2.0f));
    }
    else if (state == State::mixed)
    {
        // Integer halving puts the bar at a whole coordinate; a height of 15 gives 7.
        const auto middle = (float) (getHeight() / 2);
        g.drawLine (2.0f, middle, w - 2.0f, middle, 2.0f);
    }
}
} // namespace ui
