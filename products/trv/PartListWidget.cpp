/*
 * Keeps a column of row widgets that matches the parts in the score's tree. When children come or
 * go or the handle is redirected, the rows are rebuilt from scratch; changes inside a part are
 * left to its own row.
 */
#include "products/trv/PartListWidget.h"

namespace trv
{
PartListWidget::PartListWidget (ScoreState state, IProductActionSender& actionSender)
    : scoreState (std::move (state)), listenedTree (scoreState.getTree()), sender (actionSender)
{
    buildPartItemWidgets();
    listenedTree.addListener (this);
}

PartListWidget::~PartListWidget()
{
    listenedTree.removeListener (this);
}

void PartListWidget::buildPartItemWidgets()
{
    // Destroying a row also takes it off this component and its listener off the part's tree.
    rows.clear();
    // Only reads: a missing list is not made here.
    const auto list = scoreState.getTree().getChildWithName (ScoreState::PartList::type);
    for (const auto& child : list)
        if (child.hasType (ScoreState::PartItem::type))
        {
            rows.push_back (std::make_unique<PartItemWidget> (ScoreState::PartItem (child), sender));
            addAndMakeVisible (*rows.back());
        }
    setSize (getWidth(), rowHeight * (int) rows.size());
    // setSize calls resized() only when the size changes, so with an unchanged row count the new
    // rows would get no bounds.
    resized();
    repaint();
}

void PartListWidget::resized()
{
    for (size_t k = 0; k < rows.size(); ++k)
        rows[k]->setBounds (0, rowHeight * (int) k, getWidth(), rowHeight);
}

void PartListWidget::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
}
} // namespace trv
