/*
 * Checks how a velocity request collects note trees and writes one record for each, joined by
 * semicolons. Trees are listed by identity in the order they were first added, and their values
 * are read when the payload is built, so edits made after adding still show. Written notes are
 * marked W and named by potNum and index, phantom notes are marked C and named by position, pitch
 * and duration.
 */
#include "products/nox/core/actions/NoteVel.h"
#include "products/nox/model/Staff.h"

#include <gtest/gtest.h>

namespace nox::actions
{
namespace
{
namespace note_vel_test
{
namespace
{
class NoteVelTest : public ::testing::Test
{
protected:
    NoteVelTest() { staff.tree.setProperty (Staff::id, 1, nullptr); }

    // Position, pitch and duration are the same for each note made here, so only the bar, potNum
    // and index can tell two records apart.
    Note written (int barId, int potNum, int index)
    {
        auto note = staff.addNote (barId, 0, 60, 256, Note::Type::written);
        note.tree.setProperty (Note::potNum, potNum, nullptr);
        note.tree.setProperty (Note::index, index, nullptr);
        return note;
    }

    Staff staff { juce::ValueTree (Staff::STAFF) };
    NoteVel request;
};

TEST_F (NoteVelTest, WrittenAndPhantomRecords)
{
    auto score = written (3, 2, 0);
    score.tree.setProperty (Note::useSoundVel, true, nullptr);
    score.tree.setProperty (Note::soundVel, 90, nullptr);

    auto phantom = staff.addNote (4, 256, 60, 128, Note::Type::phantom);
    phantom.tree.setProperty (Note::vel, 100, nullptr);

    request.addAffectedNoteState (score.tree);
    request.addAffectedNoteState (phantom.tree);

    EXPECT_EQ (request.getMethodName(), "noteVel");
    // The written note gives staff 1, bar 3, potNum 2, index 0, an empty field, T for useSoundVel
    // and soundVel 90. The phantom note gives its vel, 100, after an F.
    EXPECT_EQ (request.buildVelocityPayload(), "1,3,W,2,0,,T,90;1,4,C,256,60,128,F,100");
}

TEST_F (NoteVelTest, APhantomNoteIsWrittenByItsIdentityNotWhereItWasMoved)
{
    auto phantom = staff.addNote (4, 256, 62, 128, Note::Type::phantom);
    // The record must keep 256 and 128, the values given to addNote, although pos and dur now say
    // 512 and 64.
    phantom.tree.setProperty (Note::pos, 512, nullptr);
    phantom.tree.setProperty (Note::dur, 64, nullptr);
    phantom.tree.setProperty (Note::vel, 70, nullptr);

    request.addAffectedNoteState (phantom.tree);
    EXPECT_EQ (request.buildVelocityPayload(), "1,4,C,256,62,128,F,70");
}

TEST_F (NoteVelTest, AWrittenNoteWithoutItsFlagsWritesFalseAndZero)
{
    auto bare = written (5, 1, 3);
    request.addAffectedNoteState (bare.tree);
    EXPECT_EQ (request.buildVelocityPayload(), "1,5,W,1,3,,F,0");

    // Set after the note was added: the next payload picks it up without a second add.
    bare.tree.setProperty (Note::soundVel, 64, nullptr);
    EXPECT_EQ (request.buildVelocityPayload(), "1,5,W,1,3,,F,64") << "the velocity goes even when not in use";
}

TEST_F (NoteVelTest, EachTreeIsListedOnceInFirstTouchedOrder)
{
    EXPECT_EQ (request.buildVelocityPayload(), "");

    auto a = written (1, 0, 0);
    auto b = written (1, 1, 0);
    request.addAffectedNoteState (b.tree);
    request.addAffectedNoteState (a.tree);
    request.addAffectedNoteState (b.tree);
    // A new Note around the same tree is still the same tree, so it adds no entry.
    request.addAffectedNoteState (Note (b.tree).tree);
    EXPECT_EQ (request.buildVelocityPayload(), "1,1,W,1,0,,F,0;1,1,W,0,0,,F,0");

    // An equal copy is another tree: listed too.
    auto copy = b.tree.createCopy();
    request.addAffectedNoteState (copy);
    ASSERT_EQ (request.getAffectedNotes().size(), 3u);
    // ValueTree compares the shared data object and not the contents, so this proves that the copy
    // itself was listed, not b again.
    EXPECT_TRUE (request.getAffectedNotes()[2] == copy);

    request.clearAffectedNoteStates();
    EXPECT_EQ (request.buildVelocityPayload(), "");
    request.addAffectedNoteState (a.tree);
    EXPECT_EQ (request.buildVelocityPayload(), "1,1,W,0,0,,F,0") << "a cleared list starts again";
}

// Property edits do not change a tree's identity, so adding the note again after three of them
// finds the existing entry.
TEST_F (NoteVelTest, ANoteChangedWhileListedIsStillFoundOnce)
{
    auto note = written (2, 0, 0);
    request.addAffectedNoteState (note.tree);
    note.tree.setProperty (Note::soundVel, 40, nullptr);
    note.tree.setProperty (Note::useSoundVel, true, nullptr);
    note.tree.setProperty (Note::vel, 40, nullptr);
    request.addAffectedNoteState (note.tree);
    EXPECT_EQ (request.getAffectedNotes().size(), 1u);
}
} // namespace
} // namespace note_vel_test
} // namespace
} // namespace nox::actions
