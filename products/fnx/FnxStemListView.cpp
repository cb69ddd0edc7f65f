/*
 * Keeps one row component for each stem in the score tree and places the rows by the scroll
 * manager's position. Added or removed stems cause a full rebuild, which sets the new content
 * height and lays the rows out again. Scroll bar movement goes to the manager, whose onChange
 * copies position and sizes back to the bar and moves the rows.
 */
#include "products/fnx/FnxStemListView.h"

#include "products/fnx/FnxUtils.h"

namespace fnx
{
FnxStemListView::FnxStemListView (FnxScoreState state)
    : scoreState (std::move (state)), scoreTree (scoreState.getTree())
{
    scrollBar.setIsVertical (true);
    addAndMakeVisible (scrollBar);
    scrollBar.onScroll = [this] (float position) { scrollMgr.setScrollPos (position); };
    scrollMgr.onChange = [this] (float position, float viewport, float content) {
        scrollBar.position = position;
        scrollBar.setViewPortSize (viewport);
        scrollBar.setContentSize (content);
        placeStemViews();
    };
    rebuildStemViews();
    // JUCE ties listeners to one ValueTree object, so registration and removal must both use this
    // member and not a temporary from getTree().
    scoreTree.addListener (this);
}

FnxStemListView::~FnxStemListView()
{
    scoreTree.removeListener (this);
}

void FnxStemListView::rebuildStemViews()
{
    stemViews.clear();
    const auto list = scoreState.getTree().getChildWithName (FnxScoreState::StemList::type);
    for (const auto& child : list)
        if (child.hasType (FnxScoreState::Stem::type))
            addStemView (child);
    scrollMgr.setContentSize ((float) (rowHeight * (int) stemViews.size()));
    placeStemViews();
}

void FnxStemListView::addStemView (juce::ValueTree stem)
{
    auto& view = *stemViews.emplace_back (std::make_unique<FnxStemView> (std::move (stem)));
    addAndMakeVisible (view);
    view.onRemove = [this] (int stemId) {
        // The callback is looked up at click time, so the owner may set it after the rows exist.
        if (onRemoveStem)
            onRemoveStem (stemId);
    };
}

void FnxStemListView::placeStemViews()
{
    const auto offset = (int) scrollMgr.getScrollPos();
    // Row i starts at 25 * i less the scroll offset: scrolled by 30, row 2 sits at y = 20.
    for (size_t i = 0; i < stemViews.size(); ++i)
        stemViews[i]->setBounds (0, rowHeight * (int) i - offset, getWidth() - 20, rowHeight);
}

void FnxStemListView::resized()
{
    placeStemViews();
    scrollBar.setBounds (getWidth() - 20, 0, 20, getHeight());
    scrollMgr.setViewPortSize ((float) getHeight());
}

void FnxStemListView::paint (juce::Graphics& g)
{
    g.setGradientFill (FnxUtils::getGrayGradient ((float) getWidth()));
    g.fillAll();
}

void FnxStemListView::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&)
{
    // A list that arrives with its stems already inside is reported as one added child, so the
    // parent's type is not tested.
    rebuildStemViews();
}

void FnxStemListView::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    if (parent.hasType (FnxScoreState::StemList::type))
        rebuildStemViews();
}

void FnxStemListView::valueTreeRedirected (juce::ValueTree&)
{
    rebuildStemViews();
}
} // namespace fnx
