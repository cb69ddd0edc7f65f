/*
 * Runs the NOX_Corrovan script's fetch and paste methods against a small simulated score and
 * checks both the replies and the notes left behind. The fixture gives each test a fresh host and
 * score; call turns JSON text into the script's argument, and the script works on whatever the
 * score model has selected. Tests therefore set the selection before calling, or rely on the
 * passage in the score description. noteRests renders a bar as one string, so a paste is checked
 * in a single comparison. Edits last until the test ends, so later steps start from what earlier
 * pastes left.
 */
#include "standin/host/StandinHost.h"
#include "standin/score/SimulatedSelection.h"
#include "support/ToolScriptHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
namespace corrovan_script_test
{
using standin::ScoreModel;

// Five bars (4/4, 4/4, 3/4, 4/4 numbered 10, 4/4) on two staves. The violin's first bar holds
// a rest, a chord and four texts, its second bar only a text; the cello holds a whole note in
// bar 2 and two notes in bar 4.
const char* const scoreDescription = R"({"title": "Clip Test", "fileName": "/Users/me/Scores/Clip.sib",
  "bars": [{"meter": "4/4"}, {}, {"meter": "3/4"}, {"meter": "4/4", "externalNumber": 10}, {}],
  "staves": [
    {"fullName": "Violin", "shortName": "Vln.", "styleId": "instrument.strings.violin",
     "bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 256, "notes": []},
                                       {"pos": 256, "duration": 256, "notes": [{"pitch": 60}, {"pitch": 64}, {"pitch": 67}]}],
               "texts": [{"pos": 0, "text": "~C7,100"}, {"pos": 256, "text": "~.B0,70"}, {"pos": 512, "text": "~N60,1"},
                         {"pos": 768, "text": "pizz."}]},
              {"bar": 2, "texts": [{"pos": 0, "text": "arco"}]}]},
    {"fullName": "Cello", "shortName": "Vc.", "styleId": "instrument.strings.cello",
     "bars": [{"bar": 2, "noteRests": [{"pos": 0, "duration": 1024, "notes": [{"pitch": 48}]}]},
              {"bar": 4, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 52}]},
                                       {"pos": 256, "duration": 256, "notes": [{"pitch": 50}]}]}]}],
  "selection": {"passage": {"firstBar": 1, "lastBar": 3, "topStaff": 1, "bottomStaff": 2, "startPos": 0, "endPos": 768}}})";

struct CorrovanScriptTest : ::testing::Test
{
    CorrovanScriptTest()
    {
        // Comes first because the score is opened through this host.
        host = quill::test::loadToolScripts ({ "CRV" });

        juce::String error;
        // A constructor cannot use the ASSERT macros, so a failed open is thrown. GoogleTest
        // reports the exception as a failure and skips the test body, which would otherwise
        // dereference a null score.
        score = host->openScoreText (scoreDescription, error);
        if (score == nullptr)
            throw std::runtime_error (error.toStdString());
    }

    ScoreModel& model() { return score->getModel(); }

    // Expects the script to run to its end, which is not the same as a successful reply: a refusal
    // such as {"success": false} passes here and is left for the test to compare. Malformed
    // argJson parses to a void value and reaches the script as such.
    juce::var call (const juce::String& method, const juce::String& argJson)
    {
        auto outcome = host->call ("NOX_Corrovan", method, { juce::JSON::parse (argJson) });
        EXPECT_TRUE (outcome.succeeded()) << outcome.error.toString();
        return outcome.result;
    }

    void selectPassage (int firstBar, int lastBar, int staff, int startPos, int endPos)
    {
        // Assigning the selection below replaces the passage but not the selected flags that bar
        // objects carry themselves, so the old selection is cleared first.
        standin::SimulatedSelection::clear (model());
        // Filled by position, so the order must follow the struct's fields. The staff is given as
        // top, as bottom and again in the list of staves, and these have to agree.
        model().selection = { true, firstBar, lastBar, staff, staff, startPos, endPos, { staff } };
    }

    // The note-rests of a bar as "position+duration v<voice>:<pitch>[~]..." (~ for a tied note).
    juce::String noteRests (int staff, int bar)
    {
        // A chord is one entry with several pitches, "0+256 v1:72:76", and a rest has none, "0+256
        // v1". Entries keep the order of the bar's object list, so expected strings also pin that
        // order. The bar must exist, since the result of findBar is not checked.
        juce::StringArray out;
        for (const auto& o : model().findBar (staff, bar)->objects)
        {
            if (o->kind != ScoreModel::Kind::noteRest)
                continue;
            juce::String pitches;
            for (const auto& n : o->notes)
                pitches << ":" << n->pitch << (n->tied ? "~" : "");
            out.add (juce::String (o->position) + "+" + juce::String (o->duration) + " v" + juce::String (o->voice) + pitches);
        }
        return out.joinIntoString (", ");
    }

    // Declared before score, so it is destroyed after it.
    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
};

TEST_F (CorrovanScriptTest, FetchListsThePassageWithItsCommands)
{
    // Compared as text, so the order of the keys counts too. The rest at 0 is left out but still
    // numbered, which makes the chord potNum 2. "pizz." lacks the leading "~" and is no command.
    // The violin's bar 2 appears with empty lists because it holds a text, while bars without
    // objects, such as the cello's bar 1, do not appear.
    const auto reply = call ("fetchMidi", R"({"includeAutomation": true})");
    EXPECT_EQ (juce::JSON::toString (reply, true),
               R"({"success": true, "title": "Clip Test", "fileName": "/Users/me/Scores/Clip.sib", )"
               R"("barList": [{"barNumber": 1, "externalBarNumber": 1, "meter": "4/4", "length": 1024}, )"
               R"({"barNumber": 2, "externalBarNumber": 2, "meter": "4/4", "length": 1024}, )"
               R"({"barNumber": 3, "externalBarNumber": 3, "meter": "3/4", "length": 768}], )"
               R"("staffList": [{"header": {"staffNum": 1, "fullInstrumentName": "Violin", "shortInstrumentName": "Vln.", )"
               R"("styleId": "instrument.strings.violin"}, "staffBarList": [{"barNumber": 1, "potList": [{"potNum": 2, )"
               R"("position": 256, "duration": 256, "noteList": [{"pitch": 60}, {"pitch": 64}, {"pitch": 67}]}], )"
               R"("commandList": [{"position": 0, "text": "~C7,100", "cmdType": 1}, {"position": 256, "text": "~.B0,70", "cmdType": 1}, )"
               R"({"position": 512, "text": "~N60,1", "cmdType": 2}]}, {"barNumber": 2, "potList": [], "commandList": []}]}, )"
               R"({"header": {"staffNum": 2, "fullInstrumentName": "Cello", "shortInstrumentName": "Vc.", )"
               R"("styleId": "instrument.strings.cello"}, "staffBarList": [{"barNumber": 2, "potList": [{"potNum": 1, )"
               R"("position": 0, "duration": 1024, "noteList": [{"pitch": 48}]}], "commandList": []}]}]})");

    // Dropping the commands must leave the notes as they were: still the one chord in the violin's
    // first bar.
    const auto without = call ("fetchMidi", R"({"includeAutomation": false})");
    EXPECT_EQ (without["staffList"][0]["staffBarList"][0]["commandList"].size(), 0);
    EXPECT_EQ (without["staffList"][0]["staffBarList"][0]["potList"].size(), 1);
}

TEST_F (CorrovanScriptTest, TheWholeScoreStaysSelectedAndANonPassageIsRefused)
{
    const auto whole = call ("fetchFullScoreMidi", R"({"includeAutomation": false})");
    EXPECT_EQ (whole["barList"].size(), 5);
    // Bar 4 is given the number 10 in the description, and bar 5 counts on from there.
    EXPECT_EQ (whole["barList"][3]["externalBarNumber"].toString(), "10");
    EXPECT_EQ (whole["barList"][4]["externalBarNumber"].toString(), "11");
    EXPECT_EQ (whole["staffList"][1]["staffBarList"].size(), 2);
    // The description selects bars 1 to 3, so a range of 1 to 5 shows that the call itself widened
    // the selection.
    const auto& s = model().selection;
    EXPECT_TRUE (s.isPassage);
    EXPECT_EQ (std::make_tuple (s.firstBar, s.lastBar, s.staves), std::make_tuple (1, 5, std::vector<int> { 1, 2 }));

    standin::SimulatedSelection::clear (model());
    // One selected note without a passage is not enough for fetching, though pasting accepts it as
    // an anchor.
    model().findBar (2, 4)->objects[0]->selected = true;
    EXPECT_EQ (juce::JSON::toString (call ("fetchMidi", R"({"includeAutomation": true})"), true),
               R"({"success": false, "error": "Select a passage (one or more bars) first."})");
}

TEST_F (CorrovanScriptTest, PasteAnchorsAtTheSelectionAndRestoresIt)
{
    // Each note starts with position, pitch and duration, and its fifth value is the voice. The
    // third note has no fifth value and lands in voice 1, joining pitch 72 as a chord. Index 5
    // counted from staff 2 would be staff 7, which the score lacks; the paste still succeeds.
    const char* clip = R"({"midiContent": {"totalTicks": 512, "staffList": [
        {"relativeStaffIndex": 0, "noteList": [[0, 72, 256, 100, 1], [256, 74, 128, 90, 2], [0, 76, 256, 80]]},
        {"relativeStaffIndex": 5, "noteList": [[0, 40, 256, 100, 1]]}]}})";

    // Mid-bar: the cello's note at 256 of bar 4 gives way; the one at 0 stays.
    selectPassage (4, 4, 2, 256, 768);
    const auto before = model().selection.staves;
    EXPECT_EQ (juce::JSON::toString (call ("pasteMidi", clip), true), R"({"success": true})");
    // Positions are relative to the anchor: the clip's note at 256 lands at 256 + 256 = 512.
    EXPECT_EQ (noteRests (2, 4), "0+256 v1:52, 256+256 v1:72:76, 512+128 v2:74");
    EXPECT_TRUE (model().selection.isPassage);
    EXPECT_EQ (std::make_tuple (model().selection.firstBar, model().selection.startPosition, model().selection.endPosition),
               std::make_tuple (4, 256, 768));
    EXPECT_EQ (model().selection.staves, before);

    // A whole bar (reported as starting at -1) anchors at the bar's start.
    selectPassage (4, 4, 2, -1, 1024);
    call ("pasteMidi", clip);
    // The clip's 512 ticks are cleared from 0, which removes 52 and the chord at 256. The 74 at
    // 512 from the first paste starts exactly where the range ends, so it stays.
    EXPECT_EQ (noteRests (2, 4), "0+256 v1:72:76, 256+128 v2:74, 512+128 v2:74");
    EXPECT_EQ (model().selection.startPosition, -1);

    // A single selected note-rest: the anchor is its place and its staff, which is cleared
    // over the clip's length; a text selected beside it stays selected.
    standin::SimulatedSelection::clear (model());
    for (auto& o : model().findBar (1, 1)->objects)
        o->selected = o->kind == ScoreModel::Kind::noteRest && o->position == 256;
    auto text = model().findBar (1, 2)->objects[0];
    text->selected = true;
    // The clip has notes just for the staff below the anchor, so 43 goes to the cello, yet the
    // violin's chord at 256 is still cleared.
    call ("pasteMidi", R"({"midiContent": {"totalTicks": 256, "staffList": [{"relativeStaffIndex": 1, "noteList": [[0, 43, 256, 100, 1]]}]}})");
    EXPECT_EQ (noteRests (2, 1), "256+256 v1:43");
    EXPECT_EQ (noteRests (1, 1), "0+256 v1");
    EXPECT_TRUE (text->selected);
    EXPECT_FALSE (model().selection.isPassage);
}

TEST_F (CorrovanScriptTest, LongNotesAreTiedOverBarLinesAndNotesPastTheEndAreDropped)
{
    // From the middle of bar 2 over the 3/4 bar into bar 4.
    selectPassage (2, 2, 2, 512, 1024);
    call ("pasteMidi", R"({"midiContent": {"totalTicks": 2048, "staffList": [{"relativeStaffIndex": 0, "noteList": [[0, 55, 2048, 100, 1]]}]}})");
    // The whole note starts before the anchor and is kept, although it sounds past it. The new
    // note is split as 512 + 768 + 768 = 2048, with a tie on each piece but the last.
    EXPECT_EQ (noteRests (2, 2), "0+1024 v1:48, 512+512 v1:55~");
    EXPECT_EQ (noteRests (2, 3), "0+768 v1:55~");
    EXPECT_EQ (noteRests (2, 4), "0+768 v1:55");

    // Past the score's end: clamped to the last bar's end, where nothing fits; a note that
    // starts in the last bar is cut at its end.
    selectPassage (5, 5, 1, -1, 1024);
    // The first note would start at 1024, the bar's end, and is dropped. The second has 1024 - 512
    // = 512 ticks left, so its 4096 become 512, without a tie.
    call ("pasteMidi", R"({"midiContent": {"totalTicks": 9000, "staffList": [{"relativeStaffIndex": 0, "noteList": [[1024, 60, 256, 100, 1], [512, 62, 4096, 100, 1]]}]}})");
    EXPECT_EQ (noteRests (1, 5), "512+512 v1:62");
}

TEST_F (CorrovanScriptTest, PasteErrors)
{
    standin::SimulatedSelection::clear (model());
    // The selection is checked before the content: even an empty clip gets the message about
    // selecting.
    EXPECT_EQ (juce::JSON::toString (call ("pasteMidi", R"({"midiContent": {"totalTicks": 0, "staffList": []}})"), true),
               R"({"success": false, "error": "Select a bar or passage first."})");
    selectPassage (1, 1, 1, -1, 1024);
    EXPECT_EQ (juce::JSON::toString (call ("pasteMidi", R"({"midiContent": null})"), true),
               R"({"success": false, "error": "No MIDI content to paste."})");
    // The refusal comes before any clearing, so the selected bar keeps its notes.
    EXPECT_EQ (noteRests (1, 1), "0+256 v1, 256+256 v1:60:64:67");
}
} // namespace corrovan_script_test
} // namespace
