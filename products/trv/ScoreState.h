#pragma once

#include "engine/state/TreeNodeView.h"
#include "products/trv/ExportMode.h"
#include "products/trv/ExportStatus.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <optional>

namespace trv
{
// The open full score as the parts tool sees it ("SCORE_STATE", in memory only, rebuilt from
// the host on every opening): its file, the list of parts, and where the export stands.
// Part indices come from the host's reply and are read in 64 bits, so no index it sends can
// overflow a count.
class ScoreState : public TreeNodeView
{
public:
    using TreeNodeView::TreeNodeView;

    static inline const juce::Identifier type { "SCORE_STATE" };
    static inline const juce::Identifier scoreFile { "scoreFile" };
    static inline const juce::Identifier currentPartIndex { "currentPartIndex" };
    static inline const juce::Identifier procedureExportStatus { "procedureExportStatus" };
    static inline const juce::Identifier procedureExportMode { "procedureExportMode" };
    // Why the last run failed, for the window.
    static inline const juce::Identifier procedureMessage { "procedureMessage" };

    // One part ("PART_ITEM"): an instrument of the full score.
    class PartItem : public TreeNodeView
    {
    public:
        using TreeNodeView::TreeNodeView;
        static inline const juce::Identifier type { "PART_ITEM" };
        static inline const juce::Identifier partIndex { "partIndex" };
        static inline const juce::Identifier name { "name" };
        static inline const juce::Identifier sibFile { "sibFile" };
        static inline const juce::Identifier selected { "selected" };
        static inline const juce::Identifier exportStatus { "exportStatus" };
        PartItem (juce::int64 index, const juce::String& partName, const juce::String& file);

        // Absent: 0.
        juce::int64 getPartIndex() const;
        // A part index as a reply or the tree gives it: a whole number in 64 bits (a fraction
        // is cut, a text read as a number), 0 for anything else.
        static juce::int64 indexFromVar (const juce::var& value);
        juce::String getName() const { return tree[name].toString(); }
        juce::String getSibFile() const { return tree[sibFile].toString(); }
        // Absent: selected.
        bool isSelected() const { return ! tree.hasProperty (selected) || (bool) tree[selected]; }
        void setSelected (bool on) { tree.setProperty (selected, on, nullptr); }
        // Absent: "Pending".
        ExportStatus::Value getExportStatus() const;
        void setExportStatus (ExportStatus::Value status);
    };

    // The list of parts ("PART_LIST"), in the order of the host's reply.
    class PartList : public TreeNodeView
    {
    public:
        using TreeNodeView::TreeNodeView;
        static inline const juce::Identifier type { "PART_LIST" };

        void appendPartItem (const PartItem& item);
        std::optional<PartItem> findPartByIndex (juce::int64 index) const;
        // 0 for an empty list, otherwise the largest part index plus 1.
        juce::int64 getPartCount() const;
        int getSelectedCount() const;

        void setPendingForAll();
        void setPendingForAllInProgress();
        void setFinishedForAllInProgress();
        void setInProgressForIndex (juce::int64 index);
        void setFailedForAllInProgress();
        // The parts of the index that wait ("Pending") become "Finished".
        void setFinishedForPendingAtIndex (juce::int64 index);

    private:
        void setStatusWhere (ExportStatus::Value status, const std::function<bool (const PartItem&)>& which);
    };

    PartList getOrCreatePartList();
    void clearPartList();

    juce::int64 getPartCount() const { return getPartList().getPartCount(); }
    int getSelectedCount() const { return getPartList().getSelectedCount(); }
    std::optional<PartItem> findPartByIndex (juce::int64 index) const { return getPartList().findPartByIndex (index); }
    // The number of selected parts up to and including the part at the current index (its
    // position among the selected ones when it is selected).
    int getCurrentPartPositionWithinSelected() const;

    // Absent: 0.
    juce::int64 getCurrentPartIndex() const;
    void setCurrentPartIndex (juce::int64 index) { tree.setProperty (currentPartIndex, index, nullptr); }
    ExportStatus::Value getExportStatus() const { return ExportStatus::fromString (tree[procedureExportStatus].toString()); }
    void setExportStatus (ExportStatus::Value status);
    juce::String getExportModeText() const { return tree[procedureExportMode].toString(); }
    void setExportMode (ExportMode::Value mode);
    juce::String getScoreFile() const { return tree[scoreFile].toString(); }

private:
    // The list, or an empty one standing in while there is none (never added to the tree).
    PartList getPartList() const;
};
} // namespace trv
