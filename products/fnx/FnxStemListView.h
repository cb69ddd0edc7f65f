#pragma once

#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollMgr.h"
#include "products/fnx/FnxScoreState.h"
#include "products/fnx/FnxStemView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace fnx
{
// The scrolling list of the score's stems, one row of 25 pixels each in the score state's
// order, with a vertical scroll bar on the right.
class FnxStemListView : public juce::Component, public juce::ValueTree::Listener
{
public:
    static constexpr int rowHeight = 25;

    explicit FnxStemListView (FnxScoreState scoreState);
    ~FnxStemListView() override;

    void rebuildStemViews();

    void resized() override;
    void paint (juce::Graphics& g) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;

    int getNumStemViews() const { return (int) stemViews.size(); }
    FnxStemView& getStemView (int index) { return *stemViews[(size_t) index]; }
    ui::ScrollMgr& getScrollMgr() { return scrollMgr; }
    ui::ScrollBar& getScrollBar() { return scrollBar; }

    std::function<void (int stemId)> onRemoveStem;

private:
    void addStemView (juce::ValueTree stem);
    void placeStemViews();

    FnxScoreState scoreState;
    juce::ValueTree scoreTree; // the handle listened on
    std::vector<std::unique_ptr<FnxStemView>> stemViews;
    ui::ScrollBar scrollBar;
    ui::ScrollMgr scrollMgr;
};
} // namespace fnx
