/*
 * Paints the list's background and border and gives each of the owner's options a full-width row
 * in list order, the first on top. The rows are placed when the menu is resized.
 */
#include "engine/gui/ComboMenu.h"

#include "engine/gfx/Shapes.h"
#include "engine/gui/ComboOption.h"

namespace gui
{
ComboMenu::ComboMenu (ICombo& combo) : owner (combo)
{
    setSize (200, 200);
}

ComboMenu::~ComboMenu() = default;

void ComboMenu::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff666666));
    gfx::fillRoundedRect (g, getLocalBounds().toFloat(), 2.0f, true, true, true, true);
    g.setColour (juce::Colours::black);
    gfx::drawRoundedRect (g, getLocalBounds().toFloat(), 2.0f, 1.0f, true, true, true, true);
}

void ComboMenu::resized()
{
    int i = 0;
    // The third row has i at 2 and so starts at y 40.
    for (auto& option : owner.getOptions())
        option->setBounds (0, rowHeight * i++, getWidth(), rowHeight);
}
} // namespace gui
