/*
 * Reads and writes one library slot through a ValueTree handle, so a value set here lands in the
 * shared tree and reaches its listeners. The clip and the mode are kept there as text and
 * converted on each access.
 */
#include "products/crv/ClipLibraryItem.h"

#include "products/crv/State.h"

namespace crv
{
const juce::Identifier ClipLibraryItem::type { "CLIP_LIBRARY_ITEM" };
const juce::Identifier ClipLibraryItem::number { "number" };
const juce::Identifier ClipLibraryItem::chipContent { "chipContent" };
const juce::Identifier ClipLibraryItem::transferMode { "transferMode" };

ClipLibraryItem::ClipLibraryItem (juce::ValueTree treeToUse) : tree (std::move (treeToUse)) {}

int ClipLibraryItem::getNumber() const
{
    // A missing property would convert to 0 and pass for a slot number, so absence is tested first
    // and reported as -1.
    return tree.hasProperty (number) ? (int) tree[number] : -1;
}

void ClipLibraryItem::setChipContentVar (const juce::var& clip)
{
    tree.setProperty (chipContent, State::clipToText (clip), nullptr);
}

juce::var ClipLibraryItem::getChipContentVar() const
{
    return State::clipFromText (tree[chipContent].toString());
}

TransferMode ClipLibraryItem::getTransferMode() const
{
    return transferModeFromString (tree[transferMode].toString());
}

void ClipLibraryItem::setTransferMode (TransferMode mode)
{
    tree.setProperty (transferMode, toString (mode), nullptr);
}
} // namespace crv
