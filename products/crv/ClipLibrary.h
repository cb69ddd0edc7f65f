#pragma once

#include "products/crv/ClipLibraryItem.h"

#include <optional>

namespace crv
{
// The five numbered clip slots (CLIP_LIBRARY > ITEMLIST > CLIP_LIBRARY_ITEM), kept in the
// tool's state tree in the order they were first stored and found by their number.
class ClipLibrary
{
public:
    static const juce::Identifier type;
    static const juce::Identifier itemList;
    static constexpr int numberOfSlots = 5;

    explicit ClipLibrary (juce::ValueTree tree);

    juce::ValueTree getTree() const { return tree; }

    // The ITEMLIST child; invalid while nothing was stored.
    juce::ValueTree findItemList() const;
    std::optional<ClipLibraryItem> findItemByNumber (int number) const;
    // The slot's item, appended (with the list when missing) when it does not exist yet.
    ClipLibraryItem getOrCreateItemByNumber (int number);

private:
    juce::ValueTree tree;
};
} // namespace crv
