/*
 * Builds the page nodes of the state tree, without undo, and hands out views that share those
 * nodes.
 */
#include "products/bwy/BwyState.h"

namespace bwy
{
BwyState::Page BwyState::PageList::addPage (int pageIndex, int first, int bars, int systems)
{
    juce::ValueTree page (Page::type);
    page.setProperty (Page::index, pageIndex, nullptr);
    page.setProperty (Page::firstBar, first, nullptr);
    page.setProperty (Page::barCount, bars, nullptr);
    page.setProperty (Page::systemCount, systems, nullptr);
    // Appended last, so listeners on the tree meet a page with its numbers already set.
    tree.appendChild (page, nullptr);
    return Page (page);
}

BwyState::PageList BwyState::getPageList()
{
    return PageList (tree.getOrCreateChildWithName (PageList::type, nullptr));
}
} // namespace bwy
