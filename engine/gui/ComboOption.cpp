/*
 * Draws one row of the list in resting or hover colours, switched as the mouse enters and leaves,
 * and passes a press on to the owning drop-down.
 */
#include "engine/gui/ComboOption.h"

namespace gui
{
ComboOption::ComboOption (juce::String optionId, juce::String optionText, ICombo& combo)
    : id (std::move (optionId)), text (std::move (optionText)), owner (combo)
{
}

ComboOption::~ComboOption() = default;

void ComboOption::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void ComboOption::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void ComboOption::mouseDown (const juce::MouseEvent&)
{
    // Taken into locals so that neither call below reads this row's members; the row may be gone
    // by the time setSelectedId returns.
    auto& combo = owner;
    const auto picked = id;
    combo.closePopUp();
    combo.setSelectedId (picked);
}

void ComboOption::paint (juce::Graphics& g)
{
    g.setColour (hover ? hoverFill : restFill);
    g.fillRect (2, 2, juce::jmax (getWidth() - 4, 0), juce::jmax (getHeight() - 4, 0));
    g.setColour (hover ? hoverText : restText);
    g.drawText (text, 4, 4, juce::jmax (getWidth() - 8, 0), juce::jmax (getHeight() - 8, 0),
                juce::Justification::centredLeft, false);
}
} // namespace gui
