/*
 * Draws one string's marker and turns clicks into requests. A click doesn't change the stored
 * mode: the handler of onStringModeChanged has to pass the new one back through setStringMode and
 * repaint.
 */
#include "products/mrq/MrqStringModeComp.h"

#include "engine/gfx/FontTable.h"

namespace mrq
{
void MrqStringModeComp::paint (juce::Graphics& g)
{
    if (hovered)
    {
        // Painted before the letter, so the highlight lies under it and also shows on a string
        // without a mark.
        g.setColour (juce::Colour (0x33000000));
        g.fillRoundedRectangle (getLocalBounds().toFloat().reduced (3.0f), 3.0f);
    }

    if (stringMode == MrqFingering::NoMark)
        return;

    g.setColour (colour);
    g.setFont (gfx::getFont (gfx::FontStyle::style22).withHeight ((float) getHeight() * 0.8f));
    g.drawText (stringMode == MrqFingering::Open ? "O" : "X", getLocalBounds(), juce::Justification::centred, false);
}

void MrqStringModeComp::mouseDown (const juce::MouseEvent&)
{
    // Without a handler a click has no effect.
    if (! onStringModeChanged)
        return;

    const auto next = stringMode == MrqFingering::NoMark  ? MrqFingering::Muted
                      : stringMode == MrqFingering::Muted ? MrqFingering::Open
                                                          : MrqFingering::NoMark;
    onStringModeChanged (stringNumber, next);
}

void MrqStringModeComp::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void MrqStringModeComp::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}
} // namespace mrq
