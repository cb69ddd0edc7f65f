/*
 * Makes three toggle buttons act as one choice whose value lives in the state. A press writes the
 * size, and syncFromState then lights the matching button and releases the others. Changes of the
 * size made elsewhere arrive through the tree listener and take the same path.
 */
#include "products/mrq/MrqDiagramSizeWidget.h"

namespace mrq
{
MrqDiagramSizeWidget::MrqDiagramSizeWidget (MrqState stateToShare) : state (std::move (stateToShare))
{
    // "Mid" is only a label: that button stores Default. The table refers to the member buttons
    // and lasts only as long as the constructor runs.
    const struct
    {
        GadgetButton& button;
        const char* text;
        MrqDiagramSize size;
    } buttons[] { { small, "Small", MrqDiagramSize::Small }, { mid, "Mid", MrqDiagramSize::Default }, { big, "Big", MrqDiagramSize::Big } };

    for (const auto& b : buttons)
    {
        b.button.text = b.text;
        b.button.mode = GadgetButton::Mode::toggle;
        // The size is copied into the callback, because the table is gone by the time of a click.
        b.button.onClick = [this, size = b.size] {
            state.setDiagramSize (size);
            // The press toggled the button itself; the state decides which one is lit.
            syncFromState();
        };
        addAndMakeVisible (b.button);
    }
    small.setRoundBorders (true, false, false, true);
    mid.setRoundBorders (false, false, false, false);
    big.setRoundBorders (false, true, true, false);

    syncFromState();
    // Kept as a member so that the destructor removes the listener from the same ValueTree object
    // that it was added to.
    listenedTree = state.getTree();
    listenedTree.addListener (this);
}

MrqDiagramSizeWidget::~MrqDiagramSizeWidget()
{
    listenedTree.removeListener (this);
}

void MrqDiagramSizeWidget::syncFromState()
{
    const auto size = state.getDiagramSize();
    small.setPressed (size == MrqDiagramSize::Small);
    mid.setPressed (size == MrqDiagramSize::Default);
    big.setPressed (size == MrqDiagramSize::Big);
}

void MrqDiagramSizeWidget::resized()
{
    // Whole-number division leaves up to two pixels free on the right: a width of 100 gives three
    // buttons of 33.
    const auto third = getWidth() / 3;
    small.setBounds (0, 0, third, getHeight());
    mid.setBounds (third, 0, third, getHeight());
    big.setBounds (2 * third, 0, third, getHeight());
}

void MrqDiagramSizeWidget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Edits of the fingering change the same tree and are passed over here.
    if (tree == state.getTree() && property == MrqState::diagramSize)
        syncFromState();
}
} // namespace mrq
