/*
 * Reads and edits the stems directly in the score's tree nodes, so other handles on the same tree
 * see each change. The writes pass no undo manager and cannot be undone through one.
 */
#include "products/fnx/FnxScoreState.h"

namespace fnx
{
FnxScoreState::Stem::Stem (int stemId, const juce::String& stemName) : TreeNodeView (juce::ValueTree (type))
{
    tree.setProperty (id, stemId, nullptr);
    tree.setProperty (name, stemName, nullptr);
}

FnxStemExportStatus::Value FnxScoreState::Stem::getExportStatus() const
{
    return FnxStemExportStatus::fromString (tree[exportStatus].toString());
}

void FnxScoreState::Stem::setExportStatus (FnxStemExportStatus::Value status)
{
    tree.setProperty (exportStatus, FnxStemExportStatus::toString (status), nullptr);
}

// The counter is stored in the tree and does not go back when a stem is removed: after 3 comes 4,
// even if stem 3 is gone.
int FnxScoreState::StemList::generateNextStemId()
{
    const int next = (int) tree.getProperty (stemIdAutoIncr, 0) + 1;
    tree.setProperty (stemIdAutoIncr, next, nullptr);
    return next;
}

void FnxScoreState::StemList::appendStem (const Stem& stem)
{
    // 0 is also what getId returns for a node without an id.
    if (stem.getId() != 0)
        tree.appendChild (stem.getTree(), nullptr);
}

void FnxScoreState::StemList::removeStem (const Stem& stem)
{
    tree.removeChild (stem.getTree(), nullptr);
}

FnxScoreState::StemList FnxScoreState::getOrCreateStemList()
{
    return StemList (tree.getOrCreateChildWithName (StemList::type, nullptr));
}

// The stem returned shares its node with the score, so setting its status changes the stored stem.
std::optional<FnxScoreState::Stem> FnxScoreState::findStemById (int stemId) const
{
    const auto list = tree.getChildWithName (StemList::type);
    for (const auto& child : list)
        if (child.hasType (Stem::type) && (int) child.getProperty (Stem::id, 0) == stemId)
            return Stem (child);
    return std::nullopt;
}
} // namespace fnx
