#pragma once

#include "products/mrq/MrqLibraryFilterTabBar.h"
#include "products/mrq/MrqLibraryItemWidget.h"
#include "products/mrq/MrqLibraryState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace mrq
{
// The chord library: the filter tabs on the left and the entries whose names start with the
// chosen letter, in the order they were added, in a scrolling list.
class MrqLibraryWidget : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit MrqLibraryWidget (MrqLibraryState library);
    ~MrqLibraryWidget() override;

    void buildItemsWithFilter();
    // The first letter tab the name starts with becomes the filter; none gives "All".
    void setFilterForItemStoreName (const juce::String& name);

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void (MrqLibraryState::ItemList::Item)> onItemSelected;

    MrqLibraryFilterTabBar& getTabBar() { return tabBar; }
    juce::Viewport& getViewport() { return viewport; }
    const std::vector<std::unique_ptr<MrqLibraryItemWidget>>& getItemWidgets() const { return items; }

    static constexpr int tabBarWidth = 25;
    static constexpr int tabBarTop = 10;
    static constexpr int tabBarBottomMargin = 20;
    static constexpr int itemHeight = 20;
    static constexpr int itemWidthReduction = 50;

private:
    void layoutItems();

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    MrqLibraryState library;
    MrqLibraryFilterTabBar tabBar;
    juce::Viewport viewport;
    juce::Component content;
    std::vector<std::unique_ptr<MrqLibraryItemWidget>> items;
    // A listener belongs to one ValueTree object, not to the tree it shares: this one is kept.
    juce::ValueTree listenedTree;
};
} // namespace mrq
