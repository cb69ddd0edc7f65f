/*
 * Shows the interval qualities as a column of toggles over the shared state tree. A press replaces
 * the quality of the selected interval and writes it back; the degree comes from that stored
 * interval. updateButtons then derives each button's enabled and lit state from the tree, so a
 * change made elsewhere and a press here end in the same display. It runs once at construction and
 * again when the interval or the mode changes.
 */
#include "products/dvxm/DvxIntervalTypeWidget.h"

#include "products/dvxm/DvxColours.h"

namespace dvxm
{
DvxIntervalTypeWidget::DvxIntervalTypeWidget (DvxState stateToShare)
    : state (std::move (stateToShare)), tree (state.getTree())
{
    // Paired with types by index, so a change of order in one needs the same change in the other.
    const char* texts[] { "Aug", "Maj", "Perfect", "min", "Dim" };
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& button = buttons[i];
        button.text = texts[i];
        button.activeColour = types[i] == music::Interval::Type::Per ? dvx::kIntervalPerfectColor : dvx::kIntervalBtnColor;
        // Unbound toggles latch: the lit one stays lit after the release until the state says otherwise.
        button.mode = GadgetButton::Mode::toggle;
        const bool top = i == 0, bottom = i + 1 == buttons.size();
        // Only the ends of the column are rounded: the first button passes true, true, false,
        // false and the last one the reverse.
        button.setRoundBorders (top, top, bottom, bottom);
        button.onClick = [this, type = types[i]] { onButtonPressed (type); };
        addAndMakeVisible (button);
    }
    updateButtons();
    tree.addListener (this);
}

DvxIntervalTypeWidget::~DvxIntervalTypeWidget()
{
    tree.removeListener (this);
}

GadgetButton& DvxIntervalTypeWidget::getButton (music::Interval::Type type)
{
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i] == type)
            return buttons[i];
    // A reference must be returned, so a type without a button gets the "Perfect" one.
    return buttons[2];
}

void DvxIntervalTypeWidget::resized()
{
    // Whole-number division: a height of 78 gives five rows of 15 and leaves 3 pixels empty at the
    // bottom.
    const auto rowHeight = getHeight() / (int) buttons.size();
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].setBounds (0, (int) i * rowHeight, getWidth(), rowHeight);
}

void DvxIntervalTypeWidget::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == DvxState::selectedInterval || property == DvxState::transposingMode)
        updateButtons();
}

void DvxIntervalTypeWidget::onButtonPressed (music::Interval::Type type)
{
    // Without a selected interval there is no degree to combine the quality with, so the state
    // stays untouched.
    if (! tree.hasProperty (DvxState::selectedInterval))
        return;
    auto interval = music::Interval::fromString (tree[DvxState::selectedInterval].toString());
    interval.setTypeSafe (type);
    tree.setProperty (DvxState::selectedInterval, interval.toString(), nullptr);
    tree.setProperty (DvxState::lastPressedInterval, interval.toString(), nullptr);
    // Writing the interval it already had changes nothing in the tree, so read it back here.
    updateButtons();
}

void DvxIntervalTypeWidget::updateButtons()
{
    const bool active = state.getTransposingMode() == DvxState::TransposingMode::Interval
                     && tree.hasProperty (DvxState::selectedInterval);
    // With no interval stored this parses an empty text; the result is harmless because both uses
    // below are reached only when active is true.
    const auto interval = music::Interval::fromString (tree[DvxState::selectedInterval].toString());
    const bool perfectBased = interval.getDegree().isPerfectBased();

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& button = buttons[i];
        const auto type = types[i];
        // The degree decides which qualities exist: a fifth enables Aug, Perfect and Dim, a third
        // Aug, Maj, min and Dim.
        if (! active)
            button.enabled = false;
        else if (type == music::Interval::Type::Per)
            button.enabled = perfectBased;
        else if (type == music::Interval::Type::Maj || type == music::Interval::Type::Min)
            button.enabled = ! perfectBased;
        else
            button.enabled = true;
        // Also releases a button that latched on a click but does not match the stored interval.
        button.setPressed (active && interval.getType() == type);
    }
}
} // namespace dvxm
