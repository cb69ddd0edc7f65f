/*
 * Keeps the selection as an id and looks the option up afresh whenever its text is needed, so an
 * unknown id shows an empty field. A press on the field puts the menu on the desktop as a window
 * of its own. A row pressed there calls closePopUp and then setSelectedId. The option vector owns
 * the rows; the menu only has them as child components.
 */
#include "engine/gui/Combo.h"

#include "engine/gfx/Shapes.h"

namespace gui
{
Combo::Combo() = default;

Combo::~Combo()
{
    if (menu.isOnDesktop())
        menu.removeFromDesktop();
}

void Combo::addOption (juce::String id, juce::String text)
{
    options.push_back (std::make_unique<ComboOption> (std::move (id), std::move (text), *this));
    menu.addAndMakeVisible (*options.back());
}

void Combo::setSelectedId (juce::String id)
{
    selected = id;
    repaint();
    // Calls a copy, so the function object outlives the call even if the callback replaces
    // onChange or deletes the drop-down.
    if (auto change = onChange)
        change (id);
}

ComboOption* Combo::getSelectedOption() const
{
    const auto id = selected.getValue().toString();
    // An empty id means no selection, even if an option was added with an empty id.
    if (id.isEmpty())
        return nullptr;
    for (const auto& option : options)
        if (option->getId() == id)
            return option.get();
    return nullptr;
}

juce::String Combo::getSelectedId() const
{
    if (const auto* option = getSelectedOption())
        return option->getId();
    return {};
}

void Combo::mouseDown (const juce::MouseEvent&)
{
    showPopUp();
}

void Combo::showPopUp()
{
    menu.setOpaque (false);
    if (menu.isOnDesktop())
        menu.removeFromDesktop();
    menu.addToDesktop (juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowHasDropShadow);
    menu.toFront (false);
    menu.setVisible (true);

    const auto field = getScreenBounds();
    menu.setAlwaysOnTop (true);
    // A change of size makes the menu lay out its rows, so the height must follow the number of
    // options: three give 60 pixels.
    menu.setBounds (field.getX() + 2, field.getBottom() + 2, field.getWidth() - 4,
                    (int) options.size() * ComboMenu::rowHeight);
    menu.repaint();
}

void Combo::closePopUp()
{
    if (! menu.isOnDesktop())
        return;
    menu.removeFromDesktop();
    repaint();
}

void Combo::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (background);
    gfx::fillRoundedRect (g, getLocalBounds().toFloat(), 4.0f, true, true, true, true);
    g.setColour (juce::Colours::black);
    gfx::drawRoundedRect (g, getLocalBounds().toFloat(), 4.0f, 1.0f, true, true, true, true);

    if (const auto* option = getSelectedOption())
    {
        g.setColour (juce::Colours::white);
        g.drawText (option->getText(), 4, 4, juce::jmax (getWidth() - 8, 0), juce::jmax (getHeight() - 8, 0),
                    juce::Justification::centredLeft, false);
    }

    // Centres an arrow 8.86 high: in a field 30 high its top is at 10.57.
    const auto m = (h - 8.86f) / 2.0f;
    juce::Path arrow;
    arrow.addTriangle (w - 20.0f, m, w - 10.0f, m, w - 15.0f, m + 8.86f);
    g.setColour (juce::Colours::white);
    g.fillPath (arrow);
}
} // namespace gui
