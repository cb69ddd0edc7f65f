/*
 * Checks how notes in a two-staff score are selected, listed and cleared. Every test starts with a
 * fresh score and six unselected notes held in creation order, so indexes 0 to 2 lie on staff 2
 * and 3 to 5 on staff 1. The service and the note handles work on the same trees, so results are
 * compared as trees, in the order the service lists them.
 */
#include "products/nox/model/SelectionSvc.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace selection_svc_test
{
namespace
{
// Attached to the root of a score, this also hears property changes in the trees below it. JUCE
// reports a write only when the value really changes, and added or removed children are not
// counted.
struct ChangeCounter : juce::ValueTree::Listener
{
    int changes = 0;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
};

class SelectionSvcTest : public ::testing::Test
{
protected:
    Score score { juce::ValueTree (Score::SCORE) };
    // Built from the score, so the score has to be declared above it: members are initialised in
    // declaration order.
    SelectionSvc selection { score };
    std::vector<Note> notes;

    void SetUp() override
    {
        // Two staves of three notes each; the second staff is created first in the list.
        for (const auto staffId : { 2, 1 })
        {
            Staff staff (score.getOrCreateStaff (staffId));

            for (int i = 0; i < 3; ++i)
                notes.push_back (staff.addNote (1, i * 256, 60 + staffId, 256, Note::Type::written));
        }
    }

    std::vector<juce::ValueTree> selectedTrees() const
    {
        std::vector<juce::ValueTree> trees;

        for (const auto& note : selection.getSelectedNotes())
            trees.push_back (note.tree);

        return trees;
    }
};

TEST_F (SelectionSvcTest, SelectedNotesComeInStaffListOrder)
{
    // Selected from last to first, so the expected order 0, 2, 4 cannot come from the order of
    // selecting.
    selection.setSelected (notes[4], true);
    selection.setSelected (notes[2], true);
    selection.setSelected (notes[0], true);
    EXPECT_EQ (selectedTrees(), (std::vector<juce::ValueTree> { notes[0].tree, notes[2].tree, notes[4].tree }));

    selection.setSelected (notes[2], false);
    EXPECT_EQ (selectedTrees(), (std::vector<juce::ValueTree> { notes[0].tree, notes[4].tree }));
}

TEST_F (SelectionSvcTest, SelectOnlyLeavesExactlyOneNoteAcrossStaves)
{
    for (auto& note : notes)
        selection.setSelected (note, true);

    selection.selectOnly (notes[4]);
    EXPECT_EQ (selectedTrees(), (std::vector<juce::ValueTree> { notes[4].tree }));

    selection.clearAll();
    EXPECT_TRUE (selection.getSelectedNotes().empty());
}

TEST_F (SelectionSvcTest, ClearTrackWritesOnlySelectedNotesOfThatStaff)
{
    selection.setSelected (notes[1], true);
    selection.setSelected (notes[4], true);

    // Attached after the two selections, so the single change counted is the one that deselects
    // note 1.
    ChangeCounter counter;
    score.tree.addListener (&counter);
    selection.clearTrack (Staff (score.getStaff (2)));
    score.tree.removeListener (&counter);

    EXPECT_EQ (counter.changes, 1);
    EXPECT_EQ (selectedTrees(), (std::vector<juce::ValueTree> { notes[4].tree }));
    EXPECT_FALSE (notes[0].tree.hasProperty (Note::selected)) << "unselected notes are not written";
}

TEST_F (SelectionSvcTest, HandlesWithoutTreesOrStaves)
{
    selection.setSelected (Note (juce::ValueTree()), true);
    EXPECT_TRUE (selection.getSelectedNotes().empty());

    // This score has no staff list at all, unlike the fixture's, so listing and clearing have to
    // cope without one.
    Score empty { juce::ValueTree (Score::SCORE) };
    SelectionSvc none (empty);
    EXPECT_TRUE (none.getSelectedNotes().empty());
    none.clearAll();
    EXPECT_FALSE (empty.findStaffList().has_value()) << "reading creates no staff list";
}
} // namespace
} // namespace selection_svc_test
} // namespace
} // namespace nox
