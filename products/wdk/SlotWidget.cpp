/*
 * Draws the frame around one slot and shows a round remove button while the mouse is inside it.
 * Pressing the button hands the slot to onRemove; the widget itself doesn't change the tree.
 */
#include "products/wdk/SlotWidget.h"

namespace wdk
{
SlotWidget::RemoveButton::RemoveButton (SlotWidget& ownerWidget) : owner (ownerWidget) {}

void SlotWidget::RemoveButton::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xffcccccc).withAlpha (isMouseOver() ? 1.0f : 0.75f));
    g.fillEllipse (bounds);

    const auto centre = bounds.getCentre();
    // The cross reaches 15% of the size from the centre each way: 2.4 px on a 16 px button.
    const auto dx = bounds.getWidth() * 0.15f;
    const auto dy = bounds.getHeight() * 0.15f;
    juce::Path cross;
    cross.startNewSubPath (centre.x - dx, centre.y - dy);
    cross.lineTo (centre.x + dx, centre.y + dy);
    cross.startNewSubPath (centre.x + dx, centre.y - dy);
    cross.lineTo (centre.x - dx, centre.y + dy);
    g.setColour (juce::Colours::white);
    g.strokePath (cross, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void SlotWidget::RemoveButton::mouseDown (const juce::MouseEvent&)
{
    // Acts on the press, not the release; without a handler the press does nothing.
    if (owner.onRemove)
        owner.onRemove (owner.slot);
}

SlotWidget::SlotWidget (SignatureSlot slotToShow) : slot (std::move (slotToShow))
{
    // Added hidden; mouseEnter shows it.
    addChildComponent (removeButton);
    // The button's comings and goings reach this widget too, so leaving the button for
    // outside hides it.
    removeButton.addMouseListener (this, false);
}

SlotWidget::~SlotWidget()
{
    removeButton.removeMouseListener (this);
}

void SlotWidget::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::grey);
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), 5.0f, 1.0f);
}

void SlotWidget::resized()
{
    // The width sets both sides so that the button stays round: a frame 24 px wide gets a 16 px
    // circle near its top.
    removeButton.setBounds (4, 4, getWidth() - 8, getWidth() - 8);
}

void SlotWidget::mouseEnter (const juce::MouseEvent&)
{
    removeButton.setVisible (true);
}

// The event may come from the button, so its position is converted to this widget's coordinates
// before the test.
void SlotWidget::mouseExit (const juce::MouseEvent& e)
{
    // The button lies inside this widget: moving onto it is not leaving.
    if (! getLocalBounds().contains (e.getEventRelativeTo (this).getPosition()))
        removeButton.setVisible (false);
}
} // namespace wdk
