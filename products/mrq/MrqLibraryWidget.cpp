/*
 * Shows the library's entries as a column of rows beside the filter tabs and keeps the rows in
 * step with the library's tree. Clicks and confirmed removals don't touch the rows directly: they
 * go out through callbacks or change the tree, and the tree listener then rebuilds and places the
 * rows. A rebuild leaves the new rows without bounds, so layoutItems has to follow it, either from
 * the listener or from resized.
 */
#include "products/mrq/MrqLibraryWidget.h"

#include "engine/gfx/Dialogs.h"

namespace mrq
{
MrqLibraryWidget::MrqLibraryWidget (MrqLibraryState libraryToShare)
    : library (std::move (libraryToShare)), tabBar (library)
{
    addAndMakeVisible (tabBar);
    addAndMakeVisible (viewport);
    // The false keeps ownership here: content is a member, so the viewport must not delete it.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, false);
    buildItemsWithFilter();
    listenedTree = library.getTree();
    listenedTree.addListener (this);
}

MrqLibraryWidget::~MrqLibraryWidget()
{
    listenedTree.removeListener (this);
}

void MrqLibraryWidget::buildItemsWithFilter()
{
    // Destroying the row widgets also takes them out of content, so no old row stays behind there.
    items.clear();

    const auto filter = library.getFilterLetter();
    auto list = library.getOrCreateItemList();
    for (int i = 0; i < list.size(); ++i)
    {
        const auto item = list.getItem (i);
        if (filter.isNotEmpty() && ! item.getStoreName().startsWith (filter))
            continue;

        auto widget = std::make_unique<MrqLibraryItemWidget> (item);
        widget->onClick = [this, item] {
            if (onItemSelected)
                onItemSelected (item);
        };
        // The answer may come after this widget, or the whole window, is gone: the question
        // keeps the entry and its list themselves.
        widget->onRemove = [item, list, name = item.getStoreName()] {
            gfx::confirm ("Remove chord '" + name + "'?", [item, list]() mutable { list.removeItem (item); }, nullptr);
        };
        content.addAndMakeVisible (*widget);
        items.push_back (std::move (widget));
    }
}

void MrqLibraryWidget::setFilterForItemStoreName (const juce::String& name)
{
    for (const auto& letter : MrqLibraryFilterTabBar::letters)
        if (letter.isNotEmpty() && name.startsWith (letter))
        {
            library.setFilterLetter (letter);
            return;
        }
    library.setFilterLetter ({});
}

void MrqLibraryWidget::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff111111));
    g.fillRoundedRectangle (viewport.getBounds().toFloat(), 5.0f);
}

void MrqLibraryWidget::resized()
{
    tabBar.setBounds (0, tabBarTop, tabBarWidth, getHeight() - tabBarTop - tabBarBottomMargin);
    viewport.setBounds (tabBarWidth, 0, getWidth() - tabBarWidth, getHeight());
    layoutItems();
}

void MrqLibraryWidget::layoutItems()
{
    int y = 5;
    for (auto& item : items)
    {
        // At a widget width of 300 the viewport shows 275 pixels and a row spans 5 to 255, which
        // leaves 20 on the right for the scroll bar. Rows start at y 5, 28, 51.
        item->setBounds (5, y, getWidth() - itemWidthReduction, itemHeight);
        y += itemHeight + 3;
    }
    content.setSize (getWidth(), y);
}

void MrqLibraryWidget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == library.getTree() && property == MrqLibraryState::filterLetter)
    {
        buildItemsWithFilter();
        layoutItems();
    }
}

void MrqLibraryWidget::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    if (! parent.hasType (MrqLibraryState::ItemList::type))
        return;
    if (child.hasType (MrqLibraryState::ItemList::Item::type))
        setFilterForItemStoreName (MrqLibraryState::ItemList::Item (child).getStoreName());
    // Needed even after the filter was set above: a letter that stays the same brings no property
    // change, and so no rebuild.
    buildItemsWithFilter();
    layoutItems();
}

void MrqLibraryWidget::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    if (! parent.hasType (MrqLibraryState::ItemList::type))
        return;
    buildItemsWithFilter();
    layoutItems();
}
} // namespace mrq
