/*
 * Looks up and adds numbered items in a state tree. Items are views onto tree nodes, so a change
 * made through one is a change to the tree itself.
 */
#include "products/crv/ClipLibrary.h"

namespace crv
{
const juce::Identifier ClipLibrary::type { "CLIP_LIBRARY" };
const juce::Identifier ClipLibrary::itemList { "ITEMLIST" };

ClipLibrary::ClipLibrary (juce::ValueTree treeToUse) : tree (std::move (treeToUse)) {}

juce::ValueTree ClipLibrary::findItemList() const
{
    return tree.getChildWithName (itemList);
}

std::optional<ClipLibraryItem> ClipLibrary::findItemByNumber (int number) const
{
    // Before anything is stored the list is an invalid tree without children, so the loop ends at
    // once and nothing is found.
    for (const auto& child : findItemList())
        if (child.hasType (ClipLibraryItem::type) && ClipLibraryItem (child).getNumber() == number)
            return ClipLibraryItem (child);
    return std::nullopt;
}

ClipLibraryItem ClipLibrary::getOrCreateItemByNumber (int number)
{
    if (auto found = findItemByNumber (number))
        return *found;

    auto list = findItemList();
    if (! list.isValid())
    {
        list = juce::ValueTree (itemList);
        tree.appendChild (list, nullptr);
    }
    juce::ValueTree item (ClipLibraryItem::type);
    // The number is set before the item joins the list, so listeners never meet an item without
    // one.
    item.setProperty (ClipLibraryItem::number, number, nullptr);
    list.appendChild (item, nullptr);
    return ClipLibraryItem (item);
}
} // namespace crv
