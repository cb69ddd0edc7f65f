/*
 * Exercises the chip widget of crv through its public calls, with hand-made mouse events and
 * recorded callbacks in place of real drags. In Export mode a clip becomes a chip that is written
 * to a MIDI file and dragged out as a URI; dropped files pass a filter and reach onFilesDropped.
 * The transfer mode lives in the shared State: a test changes it there and calls syncFromState()
 * to bring the chips in line. Written files land under a temporary folder that the fixture names
 * in TMPDIR, so that must be set before a clip is written.
 */
#include "products/crv/ChipContainerWidget.h"

#include "products/crv/Constants.h"
#include "support/Pixels.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace chip_container_gui_test
{
using crv::ChipContainerWidget;
using crv::State;
using crv::TransferMode;

juce::var json (const char* text)
{
    // Text that is not valid JSON gives a void value here and no error, so a typing slip in a clip
    // shows up only in the test that uses it.
    return juce::JSON::parse (juce::String (text));
}

// One 4/4 bar of 1024 units with a single flute note of 256, a quarter, on its first beat.
const char* const scoreClip = R"({"barList": [{"barNumber": 1, "meter": "4/4", "length": 1024}],
    "staffList": [{"header": {"staffNum": 1, "fullInstrumentName": "Flute"}, "staffBarList": [{"barNumber": 1, "potList": [
        {"potNum": 1, "position": 0, "duration": 256, "noteList": [{"pitch": 72}]}]}]}]})";
// Import clips have another shape: notes sit directly in the staff with a tick position, without
// bars or pots.
const char* const importClip = R"({"staffList": [{"noteList": [{"relativeTicks": 0, "pitch": 60, "duration": 256}]}]})";

// A drag of the export chip from (10, 10) to the given point within one press.
juce::MouseEvent dragTo (juce::Component& chip, juce::Point<float> to)
{
    const auto now = juce::Time::getCurrentTime();
    // Drag distance is measured from the press point (10, 10) passed near the end, so a target of
    // x = 17 means 7 pixels. The same event also serves as press and release.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), to,
                             juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &chip, &chip, now,
                             { 10.0f, 10.0f }, now, 1, false);
}

class ChipContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A random name keeps runs that share the test home out of each other's files.
        temp = quill::test::TestEnvironment::getHome().getChildFile ("tmp-" + juce::String (juce::Random::getSystemRandom().nextInt()));
        temp.createDirectory();
        // Set after the folder exists and before a chip writes, so the clip file goes there and
        // not to the machine's own temporary folder.
        tmpdir.emplace ("TMPDIR", temp.getFullPathName());
        chips.onFilesDropped = [this] (const juce::Array<juce::File>& files) { dropped.add (files); };
        // Replaces the system drag, which would need a real pointer and a drop target. Each call
        // adds one entry, with several URIs joined by a bar, so the list's size is the number of
        // drags.
        chips.getExportChip().startExternalDrag = [this] (const juce::StringArray& uris, juce::Component&) {
            drags.add (uris.joinIntoString ("|"));
        };
    }

    void TearDown() override
    {
        // The variable is put back before the folder it names is deleted.
        tmpdir.reset();
        temp.deleteRecursively();
    }

    juce::File midiFile (const juce::String& name)
    {
        const auto file = temp.getChildFile (name);
        // The content is the same for each name, a.txt included, so the drop tests show that the
        // file name decides and not the data.
        file.replaceWithText ("MThd");
        return file;
    }

    juce::File temp;
    // Optional so that it can be set in SetUp, once the folder's path is known, and reset before
    // the folder goes.
    std::optional<quill::test::ScopedEnvironmentVariable> tmpdir;
    State state;
    // Built on state, which therefore has to be declared above it.
    ChipContainerWidget chips { state };
    juce::StringArray drags;
    // One inner array per callback, so a drop of two files counts as one call.
    juce::Array<juce::Array<juce::File>> dropped;
};

TEST_F (ChipContainerTest, ExportChipStartsOneDragAtEightPixelsWithTheWrittenFilesUri)
{
    state.setExportChipContentVar (json (scoreClip));
    // Storing the clip in the state does not hand it to the widget in these tests; this call does,
    // and it also starts the slide-in.
    chips.setExportClip (state.getExportChipContentVar());
    auto& chip = chips.getExportChip();
    ASSERT_TRUE (chip.isVisible());
    EXPECT_EQ (chip.getBounds(), juce::Rectangle<int> (14, 14, 92, 32));

    chip.mouseDown (dragTo (chip, { 10.0f, 10.0f }));
    chip.mouseDrag (dragTo (chip, { 17.0f, 10.0f }));
    EXPECT_TRUE (drags.isEmpty()) << "7 pixels";
    // Below the threshold no file is written either: writing waits until a drag really begins.
    EXPECT_EQ (chips.getMidiFile(), juce::File());

    // At 8 pixels the file is written and the drag starts within this one call, so the path can be
    // read right after it.
    chip.mouseDrag (dragTo (chip, { 18.0f, 10.0f }));
    const auto written = chips.getMidiFile();
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_EQ (written.getFileName(), "VEXA_Corrovan_clip.mid");
    // Two levels up is the temporary folder, so the file lies in a subfolder and not loose among
    // other programs' files.
    EXPECT_EQ (written.getParentDirectory().getParentDirectory(), temp) << "in the application's own folder";
    juce::MidiFile midi;
    juce::FileInputStream in (written);
    ASSERT_TRUE (midi.readFrom (in));
    EXPECT_EQ (midi.getNumTracks(), 2);

    chip.mouseDrag (dragTo (chip, { 40.0f, 30.0f }));
    EXPECT_EQ (drags, juce::StringArray (juce::URL (written).toString (false))) << "once per press";

    chip.mouseUp (dragTo (chip, { 40.0f, 30.0f }));
    chip.mouseDown (dragTo (chip, { 10.0f, 10.0f }));
    // Straight down this time, which shows that distance counts in any direction and not just
    // along x.
    chip.mouseDrag (dragTo (chip, { 10.0f, 20.0f }));
    EXPECT_EQ (drags.size(), 2) << "a new press drags again";
}

TEST_F (ChipContainerTest, UriOfTheWrittenFileIsEscaped)
{
    const auto spaced = temp.getChildFile ("a b%c");
    spaced.createDirectory();
    // Overrides the fixture's TMPDIR for this test; it is destroyed when the body ends, before
    // TearDown puts back the outer value.
    quill::test::ScopedEnvironmentVariable inner ("TMPDIR", spaced.getFullPathName());
    state.setExportChipContentVar (json (scoreClip));
    chips.setExportClip (state.getExportChipContentVar());
    auto& chip = chips.getExportChip();
    chip.mouseDown (dragTo (chip, { 10.0f, 10.0f }));
    chip.mouseDrag (dragTo (chip, { 30.0f, 10.0f }));
    ASSERT_EQ (drags.size(), 1);
    EXPECT_TRUE (drags[0].startsWith ("file://"));
    // The blank becomes %20 and the percent sign %25. Left as it is, "%c" would look like the
    // start of an escape and the receiver would look for another file.
    EXPECT_TRUE (drags[0].contains ("a%20b%25c")) << drags[0];
    // Decoding the URI must lead back to the very file that was written.
    EXPECT_EQ (juce::URL (drags[0]).getLocalFile(), chips.getMidiFile());
}

TEST_F (ChipContainerTest, NothingIsDraggedWhenTheClipCannotBeWrittenOrTheFolderIsNotPrivate)
{
    auto& chip = chips.getExportChip();
    // A complete press with its release, since one press starts at most one drag and a second
    // attempt would otherwise prove nothing. The 20 pixels are well past the threshold of 8.
    const auto tryDrag = [&] {
        chip.mouseDown (dragTo (chip, { 10.0f, 10.0f }));
        chip.mouseDrag (dragTo (chip, { 30.0f, 10.0f }));
        chip.mouseUp (dragTo (chip, { 30.0f, 10.0f }));
    };

    state.setExportChipContentVar (json (R"({"barList": [], "staffList": []})"));
    chips.setExportClip (state.getExportChipContentVar());
    tryDrag();
    EXPECT_TRUE (drags.isEmpty()) << "the writer refuses an empty bar list";

    // The folder exists under the known name but is open to others.
    state.setExportChipContentVar (json (scoreClip));
    chips.setExportClip (state.getExportChipContentVar());
    // This has to match the folder name the widget uses for the current user, or the widget would
    // make a private folder of its own and the drag would succeed.
    const auto shared = temp.getChildFile ("quillmere-" + juce::String ((int) ::getuid()));
    shared.createDirectory();
    // The mode is set explicitly because the process's umask would cut it down at creation.
    ASSERT_EQ (::chmod (shared.getFullPathName().toRawUTF8(), 0777), 0);
    tryDrag();
    EXPECT_TRUE (drags.isEmpty());
    // Refusing the drag is not enough: nothing may be written into the open folder either.
    EXPECT_FALSE (shared.getChildFile ("VEXA_Corrovan_clip.mid").exists());
}

TEST_F (ChipContainerTest, DropsPassOnlyMidiFilesAndRefuseTheOwnClipFile)
{
    const auto text = midiFile ("a.txt");
    const auto upper = midiFile ("B.MID");
    const auto lower = midiFile ("c.midi");
    // Two good files among a wrong extension, a relative path and a missing file; upper case and
    // the longer .midi both count as MIDI.
    const juce::StringArray paths { text.getFullPathName(), upper.getFullPathName(), "relative.mid",
                                    temp.getChildFile ("missing.mid").getFullPathName(), lower.getFullPathName() };

    // One usable file is enough to accept the hover; the others are sorted out at the drop.
    EXPECT_TRUE (chips.isInterestedInFileDrag (paths));
    EXPECT_FALSE (chips.isInterestedInFileDrag ({ text.getFullPathName() }));
    chips.filesDropped (paths, 5, 5);
    ASSERT_EQ (dropped.size(), 1);
    // The files that pass keep the order in which they were dropped.
    EXPECT_EQ (dropped[0], (juce::Array<juce::File> { upper, lower }));

    chips.filesDropped ({ text.getFullPathName() }, 5, 5);
    EXPECT_EQ (dropped.size(), 1) << "no MIDI file, no call";

    // The drag-out's own file, dropped back in Export mode, is refused at hover and at drop.
    state.setExportChipContentVar (json (scoreClip));
    chips.setExportClip (state.getExportChipContentVar());
    // Writes the clip file without a drag, so that there is an own file to drop back.
    ASSERT_TRUE (chips.ensureExportMidiFile());
    const auto own = chips.getMidiFile().getFullPathName();
    // The own file vetoes the whole drag, even with a good file beside it; it is not just filtered
    // out as the text file was.
    EXPECT_FALSE (chips.isInterestedInFileDrag ({ own, upper.getFullPathName() }));
    chips.filesDropped ({ upper.getFullPathName(), own }, 5, 5);
    EXPECT_EQ (dropped.size(), 1);

    // In Import mode the same file is just a MIDI file.
    state.setTransferMode (TransferMode::Import);
    EXPECT_TRUE (chips.isInterestedInFileDrag ({ own }));
}

// Every place a chip is moved to, as its translation.
struct TranslationLog : juce::ComponentListener
{
    // The log must go before the chip does, because its destructor removes it from the chip again.
    explicit TranslationLog (juce::Component& c) : chip (c) { chip.addComponentListener (this); }
    ~TranslationLog() override { chip.removeComponentListener (this); }

    // A change of transform also arrives here as a move, so each animation step leaves one entry,
    // as do ordinary layout moves.
    void componentMovedOrResized (juce::Component&, bool, bool) override
    {
        const auto t = chip.getTransform();
        offsets.push_back ({ t.getTranslationX(), t.getTranslationY() });
    }

    juce::Component& chip;
    std::vector<juce::Point<float>> offsets;
};

TEST_F (ChipContainerTest, ANewClipSlidesInFromDownRightOvershootsAndSettlesInTwentyTicks)
{
    // (1 - ease) × 20 px at each tick, ease = 1 + 2.70158 u³ + 1.70158 u², u = tick / 20 - 1.
    const float expected[] { 15.612f, 11.823f, 8.594f, 5.884f, 3.652f, 1.857f, 0.460f, -0.581f, -1.305f, -1.754f,
                             -1.968f, -1.987f, -1.852f, -1.604f, -1.283f, -0.929f, -0.583f, -0.286f, -0.078f, 0.0f };

    state.setExportChipContentVar (json (scoreClip));
    // Attached before the clip is set, so moves made inside setExportClip are recorded as well.
    TranslationLog exportMoves (chips.getExportChip()), importMoves (chips.getImportChip());
    chips.setExportClip (state.getExportChipContentVar());
    const auto placed = exportMoves.offsets.size(); // the layout's own moves, before any tick
    for (const auto& offset : exportMoves.offsets)
        EXPECT_EQ (offset, juce::Point<float>()) << "the animation starts where the chip belongs";
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! chips.isAnimating(); }, 5000));

    // Exactly one move per tick; as an assertion it also keeps the indexing below within the list.
    ASSERT_EQ (exportMoves.offsets.size() - placed, std::size (expected));
    for (size_t tick = 0; tick < std::size (expected); ++tick)
    {
        const auto offset = exportMoves.offsets[placed + tick];
        EXPECT_NEAR (offset.x, expected[tick], 0.002f) << "tick " << tick + 1;
        // Compared exactly, since both axes get the same value and the path is a true diagonal.
        EXPECT_EQ (offset.y, offset.x) << "tick " << tick + 1;
    }
    EXPECT_TRUE (chips.getExportChip().getTransform().isIdentity());
    EXPECT_TRUE (importMoves.offsets.empty()) << "only the mode's chip moves";

    // Cleared halfway, the chip is back in place at once and no tick moves it again.
    chips.setExportClip (state.getExportChipContentVar());
    // Waits for at least half and not exactly half, as the test sees the progress only between
    // messages.
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return chips.getAnimationProgress() >= 0.5f; }, 5000));
    chips.clearClip();
    EXPECT_TRUE (chips.getExportChip().getTransform().isIdentity());
    EXPECT_FALSE (chips.isAnimating());
}

TEST_F (ChipContainerTest, ImportModeShowsTheCaptionUntilAClipCoversIt)
{
    state.setTransferMode (TransferMode::Import);
    chips.syncFromState();
    EXPECT_FALSE (chips.getImportChip().isVisible());
    EXPECT_FALSE (chips.getExportChip().isVisible());
    const auto caption = quill::test::paintComponent (chips);
    // Matches the exact colour, so blended pixels at the edges of letters do not count.
    const auto captionGreen = [] (juce::Colour c) { return c.getARGB() == crv::Constants::kChipContainerImportFill.getARGB(); };
    // The chip's place at (14, 14), 92 by 32, less two pixels on each side, which leaves its edge
    // out of the counts.
    const auto inner = juce::Rectangle<int> (16, 16, 88, 28);
    EXPECT_GT (quill::test::countPixels (caption, inner, captionGreen), 40) << "the caption's letters";
    quill::test::saveArtifact (caption, "crv-chips-import-caption");

    // Unlike the export tests, this clip goes straight to the widget and is not stored in the
    // state first.
    chips.setImportClip (json (importClip));
    EXPECT_TRUE (chips.isAnimating());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! chips.isAnimating(); }, 2000));
    EXPECT_EQ (chips.getAnimationProgress(), 1.0f);
    EXPECT_TRUE (chips.getImportChip().getTransform().isIdentity());
    ASSERT_TRUE (chips.getImportChip().isVisible());
    EXPECT_TRUE (chips.hasClipPreviewImage());
    EXPECT_EQ (chips.getClipPreviewImage().getBounds(), juce::Rectangle<int> (0, 0, 92, 32));

    const auto covered = quill::test::paintComponent (chips);
    // Not one pixel of the caption's colour may be left, so the chip has to be opaque and in its
    // final place; that is why the animation is run out first.
    EXPECT_EQ (quill::test::countPixels (covered, inner, captionGreen), 0);
    EXPECT_GT (quill::test::countPixels (covered, inner, [] (juce::Colour c) {
                   return c.getARGB() == crv::Constants::kImportChipFill.getARGB();
               }),
               500);
    quill::test::saveArtifact (covered, "crv-chips-import-chip");

    chips.clearClip();
    EXPECT_FALSE (chips.getImportChip().isVisible());
    EXPECT_FALSE (chips.hasClipPreviewImage());
}

TEST_F (ChipContainerTest, ModeChangesFollowTheStateAndForgetTheWrittenFile)
{
    state.setExportChipContentVar (json (scoreClip));
    chips.setExportClip (state.getExportChipContentVar());
    EXPECT_EQ (state.getTransferMode(), TransferMode::Export);
    // Gives the widget a written file to forget; without it the check after the mode change would
    // pass trivially.
    ASSERT_TRUE (chips.ensureExportMidiFile());
    const auto exported = quill::test::paintComponent (chips);
    quill::test::saveArtifact (exported, "crv-chips-export-chip");
    // The export preview: a black note bar on the white face.
    EXPECT_GT (quill::test::countPixels (exported, chips.getExportChip().getBounds(),
                                         [] (juce::Colour c) { return c.getARGB() == 0xff000000; }),
               40);

    state.setTransferMode (TransferMode::Import);
    chips.syncFromState();
    // The path is dropped with the mode, so a later export has to write its file anew.
    EXPECT_EQ (chips.getMidiFile(), juce::File());
    EXPECT_FALSE (chips.getExportChip().isVisible());
    EXPECT_FALSE (chips.getImportChip().isVisible()) << "no import clip";

    state.setTransferMode (TransferMode::Export);
    chips.syncFromState();
    // The export chip and its preview return without another setExportClip, as changing mode does
    // not lose the clip.
    EXPECT_TRUE (chips.getExportChip().isVisible());
    EXPECT_TRUE (chips.hasClipPreviewImage());
}
} // namespace chip_container_gui_test
} // namespace
