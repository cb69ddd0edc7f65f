/*
 * Ties one three-state box to the selected flags of the parts in the score's tree. A press on the
 * box or its caption writes the flag into the parts, and the box is recounted from them when a
 * flag or an export status changes or a child is added or removed. The box and the list in the
 * viewport work on the same shared tree.
 */
#include "products/trv/Drawer.h"

#include "engine/gfx/FontTable.h"
#include "products/trv/Constants.h"

namespace trv
{
Drawer::Drawer (ScoreState state, IProductActionSender& sender)
    : scoreState (std::move (state)), listenedTree (scoreState.getTree()), viewport (scoreState, sender)
{
    selectAll.onChange = [this] (ui::CheckBox::State wanted) { setSelectedStateForAllParts (wanted); };
    addAndMakeVisible (selectAll);
    addAndMakeVisible (viewport);
    updateSelectAllCheckBox();
    listenedTree.addListener (this);
}

Drawer::~Drawer()
{
    listenedTree.removeListener (this);
}

void Drawer::updateSelectAllCheckBox()
{
    // Counted over the rows themselves: part indices may leave gaps, so the index-based part
    // count can be larger than the number of parts and would never read as all selected.
    const auto list = scoreState.getTree().getChildWithName (ScoreState::PartList::type);
    int parts = 0, selected = 0;
    for (const auto& child : list)
    {
        ++parts;
        selected += ScoreState::PartItem (child).isSelected() ? 1 : 0;
    }
    // With three parts, 3 selected gives checked, 1 or 2 mixed and 0 unchecked. An empty or
    // missing list counts 0 of 0, and the test on parts keeps that from reading as checked.
    if (parts > 0 && selected == parts)
        selectAll.setState (ui::CheckBox::State::checked);
    else if (selected == 0)
        selectAll.setState (ui::CheckBox::State::unchecked);
    else
        selectAll.setState (ui::CheckBox::State::mixed);
    selectAll.repaint();
}

void Drawer::setSelectedStateForAllParts (ui::CheckBox::State state)
{
    const auto on = state == ui::CheckBox::State::checked;
    // Each flag that changes comes back through valueTreePropertyChanged and causes a recount, so
    // the box can pass through mixed before it settles.
    for (auto child : scoreState.getTree().getChildWithName (ScoreState::PartList::type))
        ScoreState::PartItem (child).setSelected (on);
}

void Drawer::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A listener on the root also hears of changes in its descendants, hence the check of the
    // type.
    if (tree.hasType (ScoreState::PartItem::type)
        && (property == ScoreState::PartItem::selected || property == ScoreState::PartItem::exportStatus))
        updateSelectAllCheckBox();
}

juce::Rectangle<int> Drawer::getCaptionBox() const
{
    // At width 300 the caption is 208 wide and ends at 260; at 92 or less its width is 0.
    return { 52, 10, juce::jmax (0, juce::jmax (0, getWidth() - 72) - 20), 30 };
}

void Drawer::mouseDown (const juce::MouseEvent& event)
{
    if (getCaptionBox().contains (event.getPosition()))
        selectAll.simulateClick();
}

void Drawer::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff333333));
    g.setColour (juce::Colour (Constants::kOverlayColor));
    gfx::setFont (g, gfx::FontStyle::style26);
    g.drawText ("SELECT ALL", getCaptionBox(), juce::Justification::centredLeft, true);
}

void Drawer::resized()
{
    selectAll.setBounds (25, 19, 12, 12);
    viewport.setBounds (20, 48, juce::jmax (0, getWidth() - 40), juce::jmax (0, getHeight() - 68));
}
} // namespace trv
