/*
 * Lays out the items as clickable rows and passes a picked item or a dismissal on to callbacks. A
 * release travels from the row's onClick to onItemSelected with a copy of the item, and that call
 * may destroy the whole list. Callbacks are therefore copied to the stack first, and no member is
 * touched after they return. The item vector is read only while rows are built, so later changes
 * to it need another build.
 */
#include "engine/ui/ComboPopUpMenu.h"

namespace ui
{
ComboPopUpMenu::OptionRect::OptionRect (ComboItem i) : item (std::move (i)) {}

ComboPopUpMenu::OptionRect::~OptionRect() = default;

void ComboPopUpMenu::OptionRect::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void ComboPopUpMenu::OptionRect::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void ComboPopUpMenu::OptionRect::mouseUp (const juce::MouseEvent& e)
{
    if (! getLocalBounds().contains (e.getPosition()))
        return; // dragged off the row: no pick
    // A copy on the stack: the pick deletes this row, and its callback with it.
    if (auto click = onClick)
        click();
}

void ComboPopUpMenu::OptionRect::paint (juce::Graphics& g)
{
    if (hover)
        g.fillAll (juce::Colour (0x33ffffff));
    g.setColour (juce::Colours::white);
    g.drawText (item.text, 4, 4, juce::jmax (getWidth() - 8, 0), juce::jmax (getHeight() - 8, 0),
                juce::Justification::centredLeft, false);
}

ComboPopUpMenu::ComboPopUpMenu (std::vector<ComboItem>& comboItems) : items (comboItems) {}

ComboPopUpMenu::~ComboPopUpMenu() = default;

void ComboPopUpMenu::buildOptionRects()
{
    rows.clear();
    for (const auto& item : items)
    {
        auto row = std::make_unique<OptionRect> (item);
        row->onClick = [this, picked = item] {
            if (auto select = onItemSelected)
                select (picked);
        };
        addAndMakeVisible (*row);
        rows.push_back (std::move (row));
    }
    // setBounds calls resized only when the size changes, so rows rebuilt at an unchanged size get
    // their bounds from this call.
    resized();
}

void ComboPopUpMenu::buildAndShowAt (juce::Rectangle<int> field)
{
    buildOptionRects();
    // With three items, a field at y 50 that is 24 high gives a list at y 74 that is 60 high.
    setBounds (field.getX(), field.getBottom(), field.getWidth(), (int) rows.size() * rowHeight);
    addToDesktop (juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowHasDropShadow);
    setVisible (true);
    setAlwaysOnTop (true);
}

void ComboPopUpMenu::mouseDown (const juce::MouseEvent& e)
{
    if (! getLocalBounds().contains (e.getPosition()))
        if (auto dismiss = onDismiss)
            dismiss();
}

void ComboPopUpMenu::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff333333));
}

void ComboPopUpMenu::resized()
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i]->setBounds (0, (int) i * rowHeight, getWidth(), rowHeight);
}
} // namespace ui
