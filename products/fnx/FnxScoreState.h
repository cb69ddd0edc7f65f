#pragma once

#include "engine/state/TreeNodeView.h"
#include "products/fnx/FnxStemExportStatus.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace fnx
{
// The stems of a score ("SCORE_STATE"), kept inside the score: the folder the stems go to
// and the list of stems, each with its id, name, export status and whether it is exported.
class FnxScoreState : public TreeNodeView
{
public:
    using TreeNodeView::TreeNodeView;

    static inline const juce::Identifier type { "SCORE_STATE" };
    static inline const juce::Identifier exportFolder { "exportFolder" };

    // One stem ("STEM").
    class Stem : public TreeNodeView
    {
    public:
        using TreeNodeView::TreeNodeView;
        static inline const juce::Identifier type { "STEM" };
        static inline const juce::Identifier id { "id" };
        static inline const juce::Identifier name { "name" };
        static inline const juce::Identifier exportStatus { "exportStatus" };
        static inline const juce::Identifier selected { "selected" };
        // A new stem with its id and name.
        Stem (int stemId, const juce::String& stemName);

        int getId() const { return (int) tree.getProperty (id, 0); }
        juce::String getName() const { return tree[name].toString(); }
        // Absent: selected.
        bool isSelected() const { return ! tree.hasProperty (selected) || (bool) tree[selected]; }
        FnxStemExportStatus::Value getExportStatus() const;
        void setExportStatus (FnxStemExportStatus::Value status);
    };

    // The list ("STEM_LIST") with the last id handed out.
    class StemList : public TreeNodeView
    {
    public:
        using TreeNodeView::TreeNodeView;
        static inline const juce::Identifier type { "STEM_LIST" };
        static inline const juce::Identifier stemIdAutoIncr { "stemIdAutoIncr" };

        // The next id; ids are never handed out twice, so the first of a score is 1.
        int generateNextStemId();
        // Appends a stem that has an id other than 0; others are left out.
        void appendStem (const Stem& stem);
        void removeStem (const Stem& stem);
    };

    StemList getOrCreateStemList();
    std::optional<Stem> findStemById (int stemId) const;
    juce::String getExportFolder() const { return tree[exportFolder].toString(); }
};
} // namespace fnx
