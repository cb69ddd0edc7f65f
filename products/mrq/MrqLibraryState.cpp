/*
 * Defines the names that the library's nodes and properties are found by, and creates the nodes; a
 * library saved under one name is not found again after that name changes.
 */
#include "products/mrq/MrqLibraryState.h"

namespace mrq
{
const juce::Identifier MrqLibraryState::type { "STATE" };
const juce::Identifier MrqLibraryState::filterLetter { "filterLetter" };
const juce::Identifier MrqLibraryState::ItemList::type { "ITEM_LIST" };
const juce::Identifier MrqLibraryState::ItemList::Item::type { "ITEM" };
const juce::Identifier MrqLibraryState::ItemList::Item::storeName { "storeName" };
const juce::Identifier MrqLibraryState::ItemList::Item::fingering { "fingering" };

MrqLibraryState::MrqLibraryState() : tree (type) {}

MrqLibraryState::ItemList::Item::Item() : tree (type) {}

MrqLibraryState::ItemList MrqLibraryState::getOrCreateItemList()
{
    auto list = tree.getChildWithName (ItemList::type);
    if (! list.isValid())
    {
        // The handle and the appended child are the same node, so entries added through the
        // returned list land in the library. The null undo manager keeps this step out of any undo
        // history.
        list = juce::ValueTree (ItemList::type);
        tree.appendChild (list, nullptr);
    }
    return ItemList (list);
}
} // namespace mrq
