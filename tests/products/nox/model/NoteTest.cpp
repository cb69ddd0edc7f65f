/*
 * Exercises a note's playback timing, its tuplet scaling and its preview cycle, mostly on notes
 * added to a staff. A preview runs as begin, update, commit: begin stores a snapshot as text in
 * the note's tree, update replaces it, and commit turns it into playback offsets for a written
 * note or into a new place for a phantom one. The tests read many results straight from the tree
 * properties, so they also fix how the values are stored.
 */
#include "products/nox/model/Note.h"
#include "products/nox/model/NotePreviewInfo.h"
#include "products/nox/model/Staff.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace note_test
{
namespace
{
class NoteTest : public ::testing::Test
{
protected:
    Staff staff { juce::ValueTree (Staff::STAFF) };

    // Puts the note in bar 2; the preview test depends on that id still being there after a commit
    // that names another bar.
    Note written (int pos, int dur)
    {
        return staff.addNote (2, pos, 60, dur, Note::Type::written);
    }

    // Sets the three properties directly on the tree, so cases can hold combinations such as a
    // tuplet flag with a zero number.
    static void setTuplet (Note& note, bool has, int left, int right)
    {
        note.tree.setProperty (Note::hasTuplet, has, nullptr);
        note.tree.setProperty (Note::tupletLeftNumber, left, nullptr);
        note.tree.setProperty (Note::tupletRightNumber, right, nullptr);
    }
};

TEST_F (NoteTest, TypeAndStaff)
{
    Note loose { juce::ValueTree (Note::NOTE) };
    EXPECT_FALSE (loose.isWritten());
    EXPECT_FALSE (loose.isPhantom());
    EXPECT_EQ (loose.getStaffId(), 0) << "a note in no staff";

    loose.setType (Note::Type::phantom);
    EXPECT_EQ (static_cast<int> (loose.tree[Note::type]), 2);
    // A value outside the enumeration is stored as 0 instead of being kept as 7.
    loose.setType (static_cast<Note::Type> (7));
    EXPECT_EQ (static_cast<int> (loose.tree[Note::type]), 0);

    staff.tree.setProperty (Staff::id, 3, nullptr);
    EXPECT_EQ (written (0, 256).getStaffId(), 3);
}

TEST_F (NoteTest, PlaybackTiming)
{
    auto note = written (256, 256);
    note.tree.setProperty (Note::soundDelta, 30, nullptr);
    EXPECT_EQ (note.getCalcSoundPos(), 286) << "the offset counts even when not in use";

    // The offset goes back to 0 first, so that the length alone decides the next answers. A
    // playback length that is in use but equal to the written 256 does not count as a difference.
    note.tree.setProperty (Note::soundDelta, 0, nullptr);
    note.setSoundDurAndUse (256);
    EXPECT_FALSE (note.soundDiffersFromWritten()) << "same length in use";

    note.setSoundDurAndUse (300);
    EXPECT_EQ (note.getCalcSoundDur(), 300);
    EXPECT_TRUE (note.soundDiffersFromWritten());

    // The reset writes the written length 256 into the playback length and does not remove the
    // property; the offset becomes 0 and both use flags go off.
    note.resetWrittenSound();
    EXPECT_EQ (static_cast<int> (note.tree[Note::soundDur]), 256);
    EXPECT_EQ (static_cast<int> (note.tree[Note::soundDelta]), 0);
    EXPECT_FALSE (static_cast<bool> (note.tree[Note::useSoundDur]));
    EXPECT_FALSE (static_cast<bool> (note.tree[Note::useSoundDelta]));
    EXPECT_FALSE (note.soundDiffersFromWritten());

    // The argument is a target position, and what gets stored is its distance from the written
    // one: 200 - 256 = -56.
    note.setSoundDeltaAndUseFromPos (200);
    EXPECT_EQ (static_cast<int> (note.tree[Note::soundDelta]), -56);
    EXPECT_TRUE (note.soundDiffersFromWritten());

    note.resetWrittenSound();
    note.tree.setProperty (Note::soundVel, 20, nullptr);
    note.tree.setProperty (Note::useSoundVel, true, nullptr);
    EXPECT_FALSE (note.soundDiffersFromWritten()) << "velocity does not count";
}

TEST_F (NoteTest, TupletScaling)
{
    // Visual ticks are scaled by right/left and the way back by left/right: for 3:2, 128 gives 85
    // (85.33) and 192. The negative row pins the rounding, which differs by direction: -85 gives
    // -56 from -56.67, but -128 from -127.5. A missing flag, a zero on either side or equal
    // numbers leave the ticks as they are.
    const struct
    {
        const char* name;
        bool has;
        int left, right;
        int ticks, visual, back;
    } cases[] = {
        { "triplet", true, 3, 2, 128, 85, 192 },
        { "triplet, timeline 85", true, 3, 2, 85, 57, 128 },
        { "triplet, negative", true, 3, 2, -85, -56, -128 },
        { "quintuplet", true, 5, 4, 100, 80, 125 },
        { "no tuplet flag", false, 3, 2, 128, 128, 128 },
        { "left zero", true, 0, 2, 128, 128, 128 },
        { "right zero", true, 3, 0, 128, 128, 128 },
        { "equal numbers", true, 2, 2, 128, 128, 128 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto note = written (0, c.ticks);
        setTuplet (note, c.has, c.left, c.right);
        EXPECT_EQ (note.getVisualTicksForSound (c.ticks), c.visual);
        EXPECT_EQ (note.getVisualHeadDurTicks(), c.visual);
        EXPECT_EQ (note.soundTicksFromTimelineTicks (c.ticks), c.back);
    }

    // Here the flag is set but neither number exists in the tree, unlike the zero cases above.
    auto missingNumbers = written (0, 128);
    missingNumbers.tree.setProperty (Note::hasTuplet, true, nullptr);
    EXPECT_FALSE (missingNumbers.hasTupletScale()) << "missing numbers read 1:1";
}

TEST_F (NoteTest, VisualSoundDurationUsesPlaybackLength)
{
    auto note = written (0, 128);
    setTuplet (note, true, 3, 2);
    // The playback length 256 scales to 171 (170.67), while the head keeps following the written
    // 128 and stays at 85.
    note.setSoundDurAndUse (256);
    EXPECT_EQ (note.getVisualSoundDurTicks(), 171);
    EXPECT_EQ (note.getVisualHeadDurTicks(), 85);
}

TEST_F (NoteTest, PreviewCommitsPlaybackOfAWrittenNote)
{
    auto note = written (256, 256);
    note.tree.setProperty (Note::soundDelta, 16, nullptr);
    note.setSoundDurAndUse (200);

    note.beginPreview();
    EXPECT_TRUE (static_cast<bool> (note.tree[Note::_previewMode]));
    // The snapshot position is the written 256 plus the offset 16, although the offset was not
    // marked as in use; the length is the playback length 200, not the written 256.
    const auto begun = NotePreviewInfo::fromString (note.tree[Note::_previewInfo].toString());
    EXPECT_EQ (begun.getPos(), 272) << "a written note previews from where it plays";
    EXPECT_EQ (begun.getDur(), 200);

    // The commit stores 200 - 256 = -56 as the offset and 300 as the playback length, and switches
    // both use flags on. The written position stays, because a written note changes only how it
    // sounds.
    note.updatePreview (5, 200, 300);
    note.commitPreview();

    EXPECT_EQ (static_cast<int> (note.tree[Note::soundDelta]), -56);
    EXPECT_TRUE (static_cast<bool> (note.tree[Note::useSoundDelta]));
    EXPECT_EQ (static_cast<int> (note.tree[Note::soundDur]), 300);
    EXPECT_TRUE (static_cast<bool> (note.tree[Note::useSoundDur]));
    EXPECT_EQ (note.getBarId(), 2) << "the previewed bar is not used";
    EXPECT_EQ (note.getPos(), 256);
    EXPECT_FALSE (static_cast<bool> (note.tree[Note::_previewMode]));
}

TEST_F (NoteTest, PreviewMovesAPhantomNote)
{
    auto note = staff.addNote (3, 0, 64, 256, Note::Type::phantom);
    note.beginPreview();
    // A phantom note takes over bar, position and length themselves. The length 0 ends up as 1,
    // the lower limit that the preview value puts on durations. The identity text keeps the bar,
    // position and length from when the note was added.
    note.updatePreview (4, 512, 0);
    note.commitPreview();

    EXPECT_EQ (note.getBarId(), 4);
    EXPECT_EQ (note.getPos(), 512);
    EXPECT_EQ (note.getDur(), 1);
    EXPECT_EQ (note.tree[Note::phantomIdf].toString(), "3,0,256") << "its identity stays";
}

TEST_F (NoteTest, CommitWithoutARunningPreviewChangesNothing)
{
    // Two situations must leave the note alone: no preview is running, either because none began
    // or because the last one was already committed, or the stored preview text cannot be read.
    const struct
    {
        const char* name;
        bool phantom;
        bool previewedBefore;
        const char* storedInfo;
    } cases[] = {
        { "phantom never previewed", true, false, nullptr },
        { "written never previewed", false, false, nullptr },
        { "phantom, second release", true, true, nullptr },
        { "written, second release", false, true, nullptr },
        { "phantom, unreadable preview", true, false, "garbage" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto note = c.phantom ? staff.addNote (3, 128, 64, 256, Note::Type::phantom) : written (128, 256);

        // This full cycle runs before the copy below is taken, so the second commit is compared
        // with the state the first one left.
        if (c.previewedBefore)
        {
            note.beginPreview();
            note.updatePreview (6, 700, 90);
            note.commitPreview();
        }

        // The mode flag is switched on by hand, so the unreadable text alone has to stop the
        // commit. The mode must still be off afterwards.
        if (c.storedInfo != nullptr)
        {
            note.tree.setProperty (Note::_previewInfo, c.storedInfo, nullptr);
            note.tree.setProperty (Note::_previewMode, true, nullptr);
        }

        // A deep copy is needed here: a plain ValueTree copy shares its data with the note and
        // would change along with it.
        const auto before = note.tree.createCopy();
        note.commitPreview();

        for (const auto* key : { "barId", "pos", "dur", "soundDur", "useSoundDur", "soundDelta", "useSoundDelta" })
            EXPECT_EQ (note.tree[key], before[key]) << key;

        EXPECT_FALSE (static_cast<bool> (note.tree[Note::_previewMode]));
    }
}

TEST (PhantomIdfTest, Text)
{
    // Missing parts read as 0 and parts after the third are ignored, so no text is rejected:
    // "3,256" gives length 0 and "1,2,3,4" gives 1, 2, 3.
    const struct
    {
        const char* text;
        int bar, pos, dur;
    } cases[] = {
        { "3,256,128", 3, 256, 128 },
        { "3,256", 3, 256, 0 },
        { "", 0, 0, 0 },
        { "1,2,3,4", 1, 2, 3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto idf = Note::PhantomIdf::fromString (c.text);
        EXPECT_EQ (idf.barId, c.bar);
        EXPECT_EQ (idf.pos, c.pos);
        EXPECT_EQ (idf.dur, c.dur);
    }

    EXPECT_EQ (Note::PhantomIdf (3, 256, 128).toString(), "3,256,128");
}
} // namespace
} // namespace note_test
} // namespace
} // namespace nox
