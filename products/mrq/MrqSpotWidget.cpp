#include "products/mrq/MrqSpotWidget.h"

#include "engine/gfx/FontTable.h"

namespace mrq
{
void MrqSpotWidget::setFingerNumber (std::optional<int> number)
{
    fingerNumber = number;
    repaint();
}

void MrqSpotWidget::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    if (hasSpot)
    {
        g.setColour (juce::Colours::black);
        g.fillEllipse (bounds);
        if (fingerNumber.has_value())
        {
            g.setColour (juce::Colours::white);
            g.setFont (gfx::getFont (gfx::FontStyle::style21).withHeight ((float) getHeight() * 0.8f));
            g.drawText (juce::String (*fingerNumber), bounds, juce::Justification::centred, false);
        }
    }
    else if (hovered)
    {
        g.setColour (juce::Colour (0x33000000));
        g.fillEllipse (bounds);
    }
}

void MrqSpotWidget::mouseDown (const juce::MouseEvent& e)
{
    if (! onSpotChanged)
        return;

    // The pop-up press: the right button, or Ctrl with the left one as on a one-button mouse.
    if (e.mods.isPopupMenu() || (e.mods.isCtrlDown() && e.mods.isLeftButtonDown()))
    {
        // A cell that lost its spot may still hold its last number; either way it goes.
        if (hasSpot || fingerNumber.has_value())
            onSpotChanged (false, stringNumber, fretNumber, std::nullopt);
        return;
    }

    if (! hasSpot)
        onSpotChanged (true, stringNumber, fretNumber, 1);
    else if (! fingerNumber.has_value())
        onSpotChanged (false, stringNumber, fretNumber, std::nullopt);
    else if (*fingerNumber < 4)
        onSpotChanged (true, stringNumber, fretNumber, *fingerNumber + 1);
    else
        onSpotChanged (true, stringNumber, fretNumber, std::nullopt);
}

void MrqSpotWidget::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void MrqSpotWidget::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}
} // namespace mrq
