/*
 * Keeps the score, its part list and its parts as nodes of one value tree, and reads and writes
 * them through light views. The loops build a PartItem around each child, and a write through it
 * lands in the shared node, where the tree's listeners hear it. Part indices pass through one
 * conversion on reading, and the list's status changes through one filter loop. Writes pass no
 * undo manager, so they can't be undone.
 */
#include "products/trv/ScoreState.h"

#include <cmath>
#include <limits>

namespace trv
{
juce::int64 ScoreState::PartItem::indexFromVar (const juce::var& value)
{
    if (value.isInt() || value.isInt64() || value.isBool())
        return (juce::int64) value;
    if (value.isDouble())
    {
        const auto d = (double) value;
        // Casting NaN or an infinity to an integer is undefined in C++, so these become 0 before
        // the cast.
        if (! std::isfinite (d))
            return 0;
        // The bounds lie just inside the 64-bit range, whose top is about 9.223e18: 1e30 becomes
        // 9200000000000000000, and 2.9 becomes 2.
        return (juce::int64) juce::jlimit (-9.2e18, 9.2e18, d);
    }
    if (value.isString())
        return value.toString().getLargeIntValue();
    return 0;
}

ScoreState::PartItem::PartItem (juce::int64 index, const juce::String& partName, const juce::String& file)
    : TreeNodeView (juce::ValueTree (type))
{
    tree.setProperty (name, partName, nullptr);
    tree.setProperty (partIndex, index, nullptr);
    tree.setProperty (sibFile, file, nullptr);
}

juce::int64 ScoreState::PartItem::getPartIndex() const
{
    return PartItem::indexFromVar (tree[partIndex]);
}

ExportStatus::Value ScoreState::PartItem::getExportStatus() const
{
    return ExportStatus::fromString (tree[exportStatus].toString());
}

void ScoreState::PartItem::setExportStatus (ExportStatus::Value status)
{
    tree.setProperty (exportStatus, ExportStatus::toString (status), nullptr);
}

void ScoreState::PartList::appendPartItem (const PartItem& item)
{
    tree.appendChild (item.getTree(), nullptr);
}

std::optional<ScoreState::PartItem> ScoreState::PartList::findPartByIndex (juce::int64 index) const
{
    // With duplicate indices the first in list order wins here, while setInProgressForIndex marks
    // every match.
    for (const auto& child : tree)
        if (PartItem (child).getPartIndex() == index)
            return PartItem (child);
    return std::nullopt;
}

juce::int64 ScoreState::PartList::getPartCount() const
{
    if (tree.getNumChildren() == 0)
        return 0;
    // Starting from the lowest value lets negative indices take part: a list with only -5 gives
    // -4. Gaps are counted in: indices 0, 1 and 7 give 8, not 3.
    auto largest = std::numeric_limits<juce::int64>::min();
    for (const auto& child : tree)
        largest = std::max (largest, PartItem (child).getPartIndex());
    // The largest index there is has no successor: the count stops there.
    return largest == std::numeric_limits<juce::int64>::max() ? largest : largest + 1;
}

int ScoreState::PartList::getSelectedCount() const
{
    int count = 0;
    for (const auto& child : tree)
        if (PartItem (child).isSelected())
            ++count;
    return count;
}

// Listeners run inside this loop at each changed status, so none of them may add or remove parts.
void ScoreState::PartList::setStatusWhere (ExportStatus::Value status, const std::function<bool (const PartItem&)>& which)
{
    for (const auto& child : tree)
    {
        PartItem item (child);
        if (which (item))
            item.setExportStatus (status);
    }
}

void ScoreState::PartList::setPendingForAll()
{
    setStatusWhere (ExportStatus::Pending, [] (const PartItem&) { return true; });
}

void ScoreState::PartList::setPendingForAllInProgress()
{
    setStatusWhere (ExportStatus::Pending, [] (const PartItem& item) { return item.getExportStatus() == ExportStatus::InProgress; });
}

void ScoreState::PartList::setFinishedForAllInProgress()
{
    setStatusWhere (ExportStatus::Finished, [] (const PartItem& item) { return item.getExportStatus() == ExportStatus::InProgress; });
}

void ScoreState::PartList::setFailedForAllInProgress()
{
    setStatusWhere (ExportStatus::Failed, [] (const PartItem& item) { return item.getExportStatus() == ExportStatus::InProgress; });
}

// Serves the answer that arrives after a cancel, which has put the part back to Pending. A part in
// another status stays as it is.
void ScoreState::PartList::setFinishedForPendingAtIndex (juce::int64 index)
{
    setStatusWhere (ExportStatus::Finished, [index] (const PartItem& item) {
        return item.getPartIndex() == index && item.getExportStatus() == ExportStatus::Pending;
    });
}

void ScoreState::PartList::setInProgressForIndex (juce::int64 index)
{
    setStatusWhere (ExportStatus::InProgress, [index] (const PartItem& item) { return item.getPartIndex() == index; });
}

ScoreState::PartList ScoreState::getOrCreatePartList()
{
    auto list = tree.getChildWithName (PartList::type);
    if (! list.isValid())
    {
        list = juce::ValueTree (PartList::type);
        tree.appendChild (list, nullptr);
    }
    return PartList (list);
}

ScoreState::PartList ScoreState::getPartList() const
{
    const auto list = tree.getChildWithName (PartList::type);
    return PartList (list.isValid() ? list : juce::ValueTree (PartList::type));
}

// Empties the node in place, so a view of the list taken earlier still shows the list in use.
void ScoreState::clearPartList()
{
    getOrCreatePartList().getTree().removeAllChildren (nullptr);
}

// Counts in list order, not index order. With indices 0 to 3 and 1 unselected, a current index of
// 2 counts parts 0 and 2 and gives 2. If no part has the current index, the loop runs out and the
// result is the number of all selected parts.
int ScoreState::getCurrentPartPositionWithinSelected() const
{
    const auto current = getCurrentPartIndex();
    int count = 0;
    for (const auto& child : getPartList().getTree())
    {
        const PartItem item (child);
        if (item.isSelected())
            ++count;
        if (item.getPartIndex() == current)
            break;
    }
    return count;
}

juce::int64 ScoreState::getCurrentPartIndex() const
{
    return PartItem::indexFromVar (tree[currentPartIndex]);
}

void ScoreState::setExportStatus (ExportStatus::Value status)
{
    tree.setProperty (procedureExportStatus, ExportStatus::toString (status), nullptr);
}

void ScoreState::setExportMode (ExportMode::Value mode)
{
    tree.setProperty (procedureExportMode, ExportMode::toString (mode), nullptr);
}
} // namespace trv
