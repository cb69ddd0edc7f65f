/*
 * Shows a field with a drop-down list that lives on the desktop as a component of its own. A press
 * on the field opens or closes the list, a chosen row goes through pick, and presses elsewhere are
 * judged by handleOutsideMouseDown. Each way of closing ends in closePopUp, which ends the global
 * mouse listening and destroys the list. pick reports the new id through onChange but leaves
 * selectedId as it was; setSelectedIdLocally changes it without a callback.
 */
#include "engine/ui/Combo.h"

#include "engine/gfx/Shapes.h"

namespace ui
{
Combo::Combo() = default;

Combo::~Combo()
{
    // The Desktop holds a plain pointer to the listener, so it must be removed before the listener
    // is destroyed with this combo.
    closePopUp();
}

void Combo::addItem (juce::String id, juce::String text)
{
    items.push_back ({ std::move (id), std::move (text) });
}

void Combo::setSelectedIdLocally (juce::String id)
{
    selectedId = std::move (id);
    repaint();
}

bool Combo::isPopUpShowing() const
{
    return popUp != nullptr && popUp->isOnDesktop() && popUp->isShowing();
}

void Combo::closePopUp()
{
    if (popUp == nullptr)
        return;
    // Only the registration ends here; the listener object is kept for the next opening.
    if (outsideClickListener != nullptr)
        juce::Desktop::getInstance().removeGlobalMouseListener (outsideClickListener.get());
    if (popUp->isOnDesktop())
        popUp->removeFromDesktop();
    popUp.reset();
}

void Combo::showPopUpMenu()
{
    popUp = std::make_unique<ComboPopUpMenu> (items);
    popUp->buildAndShowAt (getScreenBounds());
    popUp->onItemSelected = [this] (ComboItem item) { pick (item); };
    popUp->onDismiss = [this] { closePopUp(); };

    if (outsideClickListener == nullptr)
        outsideClickListener = std::make_unique<ComboOutsideClickListener> (*this);
    juce::Desktop::getInstance().addGlobalMouseListener (outsideClickListener.get());
}

void Combo::pick (const ComboItem& item)
{
    // Closing deletes the list and the row that was clicked; the callback comes last, as a
    // copy, because the owner may delete this combo from it.
    const auto id = item.id;
    // Picking the item that is already selected just closes the list.
    const auto changed = id != selectedId;
    closePopUp();
    if (changed)
        if (auto change = onChange)
            change (id);
}

void Combo::mouseDown (const juce::MouseEvent&)
{
    // handleOutsideMouseDown ignores presses on the field for the sake of this branch: if it
    // closed the list first, the same press would open it again here.
    if (isPopUpShowing())
    {
        closePopUp();
        return;
    }
    closePopUp(); // a list that exists but is not showing
    showPopUpMenu();
}

void Combo::handleOutsideMouseDown (const juce::MouseEvent& e)
{
    if (popUp == nullptr)
        return;

    // A list that exists but no longer shows is cleared away, so that its listener does not stay
    // registered.
    if (! isPopUpShowing())
    {
        closePopUp();
        return;
    }

    const auto where = e.getScreenPosition();
    if (getScreenBounds().contains (where) || popUp->getScreenBounds().contains (where))
        return; // the field or the row handles this press
    closePopUp();
}

void Combo::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void Combo::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void Combo::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto off = isOff();

    auto fill = off ? backgroundOff : background;
    if (hover)
        fill = fill.brighter (0.12f);
    g.setColour (fill);
    gfx::fillRoundedRect (g, getLocalBounds().toFloat(), 3.0f, true, true, true, true);
    g.setColour (border);
    gfx::drawRoundedRect (g, getLocalBounds().toFloat(), 3.0f, 1.0f, true, true, true, true);
    if (! off)
        g.drawRoundedRectangle ({ 0.5f, 0.5f, w, h }, 3.0f, 2.0f); // the heavier frame of a set value

    // The first item with the selected id supplies the text; an id that matches no item leaves the
    // field without one.
    for (const auto& item : items)
        if (item.id == selectedId)
        {
            g.setColour (textColour);
            // jmax keeps the text area from getting a negative size in a field smaller than 8
            // pixels.
            g.drawText (item.text, 4, 4, juce::jmax (getWidth() - 8, 0), juce::jmax (getHeight() - 8, 0),
                        juce::Justification::centredLeft, false);
            break;
        }

    // Centres the arrow, which is 4 high: in a field 24 high its top edge is at 10 and its tip at
    // 14.
    const auto m = (h - 4.0f) / 2.0f;
    juce::Path arrow;
    arrow.addTriangle (w - 10.0f, m, w - 5.0f, m, w - 7.5f, m + 4.0f);
    g.setColour (juce::Colours::white);
    g.fillPath (arrow);

    if (off)
    {
        g.setColour (juce::Colour (0x99ffffff));
        g.fillRect (juce::Rectangle<float> (3.0f, 2.0f, w - 6.0f, 1.0f));
    }
}
} // namespace ui
