/*
 * Shows one text property of the state as a row of buttons. A press only writes the button's name
 * into the tree; the tree's change message then relights the row, so presses and changes from
 * elsewhere take the same path.
 */
#include "products/qwl/QwlChoiceRow.h"

#include "products/qwl/QwlConstants.h"

namespace qwl
{
QwlChoiceRow::QwlChoiceRow (QwlState state, juce::Identifier keyToWrite, juce::StringArray names, Reader reader)
    : tree (state.getTree()), key (std::move (keyToWrite)), indexOf (std::move (reader))
{
    for (const auto& name : names)
    {
        auto& button = *buttons.emplace_back (std::make_unique<GadgetButton>());
        button.text = {};
        button.mode = GadgetButton::Mode::toggle;
        button.activeColour = Constants::kDrawerButtonColor;
        // On the press itself, so the button does nothing else with the click.
        button.onMouseDown = [this, name] { tree.setProperty (key, name, nullptr); };
        button.setRoundBorders (false, false, false, false);
        addAndMakeVisible (button);
    }
    if (! buttons.empty())
    {
        buttons.front()->setRoundBorders (true, false, false, true);
        // With a single button, front and back are the same and this call replaces the corners set
        // above, so it has to round all four.
        buttons.back()->setRoundBorders (buttons.size() == 1, true, true, buttons.size() == 1);
    }
    syncFromState();
    tree.addListener (this);
}

QwlChoiceRow::~QwlChoiceRow()
{
    // JUCE keeps listeners per ValueTree object, so removal must go through the same member that
    // registered.
    tree.removeListener (this);
}

void QwlChoiceRow::syncFromState()
{
    const auto lit = indexOf (tree[key].toString());
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setPressed ((int) i == lit);
}

void QwlChoiceRow::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    // Listeners also hear changes in child trees, hence the test on the tree itself.
    if (changed == tree && property == key)
        syncFromState();
}

void QwlChoiceRow::resized()
{
    if (buttons.empty())
        return;
    // A width of 250 with four buttons gives 62 each and leaves 2 pixels free at the right.
    const auto q = getWidth() / (int) buttons.size();
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds ((int) i * q, 0, q, getHeight());
}
} // namespace qwl
