#include "products/nox/editor/TrackNameLabel.h"

#include "engine/gfx/FontTable.h"

namespace nox
{
TrackNameLabel::TrackNameLabel (Staff s) : staff (std::move (s))
{
}

void TrackNameLabel::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void TrackNameLabel::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void TrackNameLabel::mouseDown (const juce::MouseEvent& event)
{
    if (onClick)
        onClick (event);
}

void TrackNameLabel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (hovered ? 0x33666666u : 0x33000000u));
    g.setColour (juce::Colour (0x66ffffff));
    g.setFont (gfx::getFont (gfx::FontStyle::style14));
    // The header's face draws the name under the label, 4 px narrower: both end a long name
    // with the same ellipsis at the same place.
    g.drawText (staff.tree[Staff::name].toString(), getLocalBounds().withTrimmedRight (4), juce::Justification::topLeft, true);
}
} // namespace nox
