/*
 * Draws one hole and turns a click into a request. The click leaves the stored position alone; the
 * owner answers the request through setPosition(), which repaints.
 */
#include "products/sdq/SdqDiagramHole.h"

namespace sdq
{
void SdqDiagramHole::setPosition (SdqHolePosition newPosition)
{
    position = newPosition;
    repaint();
}

void SdqDiagramHole::mouseDown (const juce::MouseEvent& e)
{
    // A plain click on a covered or half-covered hole asks for open. A Shift-click on a
    // half-covered hole asks for what it already has, so no callback runs.
    SdqHolePosition asked = SdqHolePosition::Open;
    if (e.mods.isShiftDown())
        asked = SdqHolePosition::HalfCovered;
    else if (position == SdqHolePosition::Open)
        asked = SdqHolePosition::Covered;

    if (asked != position && onChange)
        onChange (asked);
}

void SdqDiagramHole::paint (juce::Graphics& g)
{
    // The inset is half the 3-pixel stroke, so the ring's outer edge runs from 0 to 20 and fills
    // the component exactly.
    const juce::Rectangle<float> ring { 1.5f, 1.5f, 17.0f, 17.0f };
    g.setColour (juce::Colour (0xff333333));
    g.drawEllipse (ring, 3.0f);
    if (position == SdqHolePosition::Covered)
        g.fillEllipse (ring);
    else if (position == SdqHolePosition::HalfCovered)
    {
        // The clip ends at x = 10, the middle of the ring, so just the left half is filled. The
        // saved state restores the full clip afterwards.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (juce::Rectangle<int> (2, 2, 8, 17));
        g.fillEllipse (ring);
    }
}
} // namespace sdq
