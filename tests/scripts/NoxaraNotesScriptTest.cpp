// Phantom notes and the playback values of written notes, as the main tool's script writes them
// into the stand-in's score when the piano roll and the velocity lane call it.
#include "support/NoxaraStandin.h"

#include <gtest/gtest.h>

namespace
{
namespace notes_script_test
{
using quill::test::NoxaraStandin;
using standin::ScoreModel;

// Two staves of five 4/4 bars; staff 1 has a chord (60, 64) at the start of bar 1, a rest and
// a note 67 at 512. The whole score is selected.
const char* const fiveBars = R"({"tempo": 120, "bars": [{"meter": "4/4"}, {}, {}, {}, {}],
    "staves": [{"fullName": "Piano", "bars": [{"bar": 1, "noteRests": [
                    {"pos": 0, "duration": 256, "notes": [{"pitch": 60}, {"pitch": 64, "liveDelta": 12, "liveDuration": 100}]},
                    {"pos": 256, "duration": 256, "notes": []},
                    {"pos": 512, "duration": 256, "notes": [{"pitch": 67, "liveVelocity": 90}]}]}]},
               {"fullName": "Bass"}],
    "selection": {"passage": {"firstBar": 1, "lastBar": 5, "topStaff": 1, "bottomStaff": 2}}})";

// One open score with the script's working score set; each table row takes a fresh one.
struct NotesScore
{
    NoxaraStandin standin;
    standin::SimulatedScore* score = nullptr;

    NotesScore() : score (&standin.openWorking (fiveBars)) {}

    void call (const char* method, const juce::String& data)
    {
        EXPECT_EQ (standin.call (method, NoxaraStandin::data (data)), juce::var (false)) << method;
    }

    juce::StringArray texts (int bar, int staff = 1) { return NoxaraStandin::texts (*score, staff, bar); }

    juce::StringArray allTexts (int staff = 1) { return NoxaraStandin::allTexts (*score, staff); }

    ScoreModel::Note& written (int potIndex, int noteIndex)
    {
        return *score->getModel().findBar (1, 1)->objects[(size_t) potIndex]->notes[(size_t) noteIndex];
    }

    // A note cannot be selected alone: the script selects its chord.
    bool chordSelected (int potIndex) { return score->getModel().findBar (1, 1)->objects[(size_t) potIndex]->selected; }
};

struct NoxaraNotesScriptTest : ::testing::Test, NotesScore
{
};

TEST_F (NoxaraNotesScriptTest, InsertWritesANoteOnAndANoteOffWithTheirLook)
{
    struct Case
    {
        const char* what;
        const char* data;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        { "the end runs into the next bar", "1,4,960,64,100,256", { "4:960 ~N64,100", "5:192 ~N64,0" } },
        { "within one bar", "1,2,0,60,80,512", { "2:0 ~N60,80", "2:512 ~N60,0" } },
        { "velocity 0 would read as a note-off", "1,3,256,62,0,128", { "3:256 ~N62,1", "3:384 ~N62,0" } },
        { "an end past the last bar ends at its last tick", "1,5,768,65,90,1024", { "5:768 ~N65,90", "5:1023 ~N65,0" } },
        { "a start outside its bar writes nothing", "1,2,1024,60,90,256", {} },
        { "a bar that does not exist writes nothing", "1,6,0,60,90,256", {} },
        { "a staff that does not exist writes nothing", "7,1,0,60,90,256", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        NotesScore fresh;
        fresh.call ("commandNoteInsert", c.data);
        EXPECT_EQ (fresh.allTexts(), juce::StringArray (c.texts.data(), (int) c.texts.size()));
        EXPECT_TRUE (fresh.allTexts (2).isEmpty());
    }

    call ("commandNoteInsert", "1,4,960,64,100,256");
    for (const auto& object : score->getModel().findBar (1, 4)->objects)
    {
        EXPECT_EQ (object->text, "\\fArial\\\\s12\\~N64,100");
        EXPECT_EQ (object->styleId, "text.staff.plain");
        EXPECT_EQ (object->dy, 128.0);
        EXPECT_EQ (object->magneticLayout, "SuppressDodge");
        EXPECT_FALSE (object->hidden);
    }
}

TEST_F (NoxaraNotesScriptTest, PhantomNotesAreFoundByPitchPlaceAndKind)
{
    // Two pitches at one place, and a second 60 that starts where the first one ends.
    call ("commandNoteInsert", "1,2,0,60,100,256");
    call ("commandNoteInsert", "1,2,0,64,100,256");
    call ("commandNoteInsert", "1,2,256,60,100,256");
    ASSERT_EQ (texts (2), juce::StringArray ({ "0 ~N60,100", "0 ~N64,100", "256 ~N60,0", "256 ~N64,0", "256 ~N60,100", "512 ~N60,0" }));

    struct Case
    {
        const char* what;
        const char* method;
        const char* data;
        std::vector<const char*> bar2;
    };
    const Case cases[] = {
        { "velocity of the 60 at 256, not the note-off lying there", "noteVel", "1,2,C,256,60,256,F,0",
          { "0 ~N60,100", "0 ~N64,100", "256 ~N60,0", "256 ~N64,0", "256 ~N60,1", "512 ~N60,0" } },
        { "velocity of the 64 at 0 only", "noteVel", "1,2,C,0,64,256,T,70",
          { "0 ~N60,100", "256 ~N60,0", "256 ~N64,0", "256 ~N60,100", "512 ~N60,0", "0 ~N64,70" } },
        { "erase of the 60 at 0 takes its own pair", "noteErase", "1,2,C,0,60,256",
          { "0 ~N64,100", "256 ~N64,0", "256 ~N60,100", "512 ~N60,0" } },
        { "erase of the 60 at 256 leaves the first 60's note-off", "noteErase", "1,2,C,256,60,256",
          { "0 ~N60,100", "0 ~N64,100", "256 ~N60,0", "256 ~N64,0" } },
        { "a note that is not there changes nothing", "noteErase", "1,2,C,128,60,256;1,2,C,0,61,256",
          { "0 ~N60,100", "0 ~N64,100", "256 ~N60,0", "256 ~N64,0", "256 ~N60,100", "512 ~N60,0" } },
        { "a note-off alone is no note", "noteVel", "1,2,C,256,64,256,F,90",
          { "0 ~N60,100", "0 ~N64,100", "256 ~N60,0", "256 ~N64,0", "256 ~N60,100", "512 ~N60,0" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        NotesScore fresh;
        fresh.call ("commandNoteInsert", "1,2,0,60,100,256");
        fresh.call ("commandNoteInsert", "1,2,0,64,100,256");
        fresh.call ("commandNoteInsert", "1,2,256,60,100,256");
        fresh.call (c.method, c.data);
        auto got = fresh.texts (2);
        juce::StringArray expected (c.bar2.data(), (int) c.bar2.size());
        // Texts added again come after those already at their place: compare as sets of places.
        got.sort (false);
        expected.sort (false);
        EXPECT_EQ (got, expected);
    }
}

TEST_F (NoxaraNotesScriptTest, MovingAndResizingKeepsEveryNoteOnWithItsNoteOff)
{
    struct Case
    {
        const char* what;
        const char* data;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        { "moved and longer", "C,1,2,0,60,256,3,512,768", { "3:512 ~N60,100", "4:256 ~N60,0" } },
        { "moved within its bar", "C,1,2,0,60,256,2,128,256", { "2:128 ~N60,100", "2:384 ~N60,0" } },
        { "a start past the bar's end runs into the next bar", "C,1,2,0,60,256,2,1280,128", { "3:256 ~N60,100", "3:384 ~N60,0" } },
        { "an end past the last bar ends at its last tick", "C,1,2,0,60,256,5,512,2048", { "5:512 ~N60,100", "5:1023 ~N60,0" } },
        { "to a bar that does not exist: unchanged", "C,1,2,0,60,256,6,0,256", { "2:0 ~N60,100", "2:256 ~N60,0" } },
        { "a note that is not there: unchanged", "C,1,2,0,61,256,3,0,256", { "2:0 ~N60,100", "2:256 ~N60,0" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        NotesScore fresh;
        fresh.call ("commandNoteInsert", "1,2,0,60,100,256");
        fresh.call ("noteSound", c.data);
        EXPECT_EQ (fresh.allTexts(), juce::StringArray (c.texts.data(), (int) c.texts.size()));
    }

    // Its note-off gone (deleted by hand in the score): the note-on stays where it is.
    call ("commandNoteInsert", "1,2,0,60,100,256");
    auto& bar2 = score->getModel().findBar (1, 2)->objects;
    bar2.back()->deleted = true;
    bar2.pop_back();
    call ("noteSound", "C,1,2,0,60,256,3,0,256");
    EXPECT_EQ (allTexts(), juce::StringArray ({ "2:0 ~N60,100" }));
    call ("noteErase", "1,2,C,0,60,256");
    EXPECT_TRUE (allTexts().isEmpty());
}

TEST_F (NoxaraNotesScriptTest, WrittenNotesChangeOnlyHowTheyPlay)
{
    call ("noteSound", "W,1,1,1,1,,-20,300;W,1,1,3,0,,F,F;W,1,1,2,0,,5,5;W,1,1,1,5,,5,5");
    EXPECT_TRUE (written (0, 1).useOriginalDeltaSr);
    EXPECT_EQ (written (0, 1).originalDeltaSr, -20);
    EXPECT_TRUE (written (0, 1).useOriginalDuration);
    EXPECT_EQ (written (0, 1).originalDuration, 300);
    EXPECT_FALSE (written (2, 0).useOriginalDeltaSr);
    EXPECT_FALSE (written (2, 0).useOriginalDuration);
    // The chords of both changed notes, and only they, are selected, and the view goes to
    // them. The rest (note-rest 2) and a note index past the chord are skipped.
    EXPECT_TRUE (chordSelected (0));
    EXPECT_TRUE (chordSelected (2));
    EXPECT_FALSE (chordSelected (1));
    EXPECT_FALSE (score->getModel().selection.isPassage);
    EXPECT_EQ (standin.host->getDesk().viewMovesToSelection, 1);
    EXPECT_TRUE (standin.host->getDesk().commands.isEmpty());

    // "F" for both: back to notated playback, selected.
    call ("noteSound", "W,1,1,1,1,,F,F");
    EXPECT_FALSE (written (0, 1).useOriginalDeltaSr);
    EXPECT_FALSE (written (0, 1).useOriginalDuration);
    EXPECT_TRUE (chordSelected (0));
    EXPECT_FALSE (chordSelected (2));

    // Erasing a written note switches its playback values off and never deletes it.
    call ("noteSound", "W,1,1,3,0,,40,50");
    call ("noteErase", "1,1,W,3,0,");
    const auto& chord = score->getModel().findBar (1, 1)->objects;
    ASSERT_EQ (chord.size(), 3u);
    EXPECT_EQ (chord[2]->notes.size(), 1u);
    EXPECT_FALSE (written (2, 0).deleted);
    EXPECT_FALSE (written (2, 0).useOriginalDeltaSr);
    EXPECT_FALSE (written (2, 0).useOriginalDuration);
    EXPECT_EQ (written (2, 0).originalDeltaSr, 40);
    EXPECT_TRUE (chordSelected (2));

    // Velocity: "T" plays with the given one, anything else with the notated; no selection change.
    const auto viewMoves = standin.host->getDesk().viewMovesToSelection;
    call ("noteVel", "1,1,W,1,0,,T,33;1,1,W,3,0,,F,12");
    EXPECT_TRUE (written (0, 0).useOriginalVelocity);
    EXPECT_EQ (written (0, 0).originalVelocity, 33);
    EXPECT_FALSE (written (2, 0).useOriginalVelocity);
    EXPECT_FALSE (chordSelected (0));
    EXPECT_EQ (standin.host->getDesk().viewMovesToSelection, viewMoves);
}

TEST_F (NoxaraNotesScriptTest, WithoutAWorkingScoreNothingChanges)
{
    call ("commandNoteInsert", "1,2,0,60,100,256");
    standin.host->getDesk().close (*score);
    for (const auto* method : { "commandNoteInsert", "noteErase", "noteSound", "noteVel" })
        EXPECT_EQ (standin.call (method, NoxaraStandin::data ("1,2,C,0,60,256,F,1")), juce::var (false)) << method;
    EXPECT_TRUE (standin.host->getDesk().commands.isEmpty());
}
} // namespace notes_script_test
} // namespace
