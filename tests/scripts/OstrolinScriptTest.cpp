/*
 * Runs the fetch and write methods of the NOX_Ostrolin script inside a simulated host and checks
 * what they read from and write to a small score. The fixture opens the score from JSON with a
 * passage already selected, and the tests reach it along two paths: call goes through the script,
 * while model looks straight into the same score. A test that needs another selection changes the
 * model before it calls fetch. After write, the notes are read back from the model, so the
 * script's reply is not what proves the edit.
 */
#include "standin/host/StandinHost.h"
#include "standin/score/SimulatedSelection.h"
#include "support/ToolScriptHost.h"
#include "support/PropertyNames.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
namespace ostrolin_script_test
{
using standin::ScoreModel;

// The walking-bass script and the engine installed as setup mode does, on a stand-in score of
// four bars (a one-beat pickup, a 4/4 bar, two 3/4 bars) and two staves; the passage is bars
// 2 to 4 of both staves. Staff 1 has an altered C7 and a G7 in bar 2 and a chord marked only
// "alt" in bar 3; bar 4 has no chord symbol. Both staves hold notes in bars 1 to 4.
struct OstrolinScriptTest : ::testing::Test
{
    // The scripts are loaded first, because the host that comes back is also the object that opens
    // the score. A score that fails to open throws, since the ASSERT macros return from the
    // function and cannot be used in a constructor; googletest then reports the test as failed.
    OstrolinScriptTest()
    {
        host = quill::test::loadToolScripts ({ "OTQ" });

        juce::String error;
        // Positions and durations count 256 to a quarter note: the pickup is 256 long, the 4/4 bar
        // 1024 and a 3/4 bar 768. In Calt the bass 50 differs from the root 48, so a mix-up of the
        // two would show in the reply.
        score = host->openScoreText (R"({"bars": [{"meter": "4/4", "pickup": true, "length": 256}, {}, {"meter": "3/4"}, {}],
            "staves": [
            {"bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 67}]}]},
                      {"bar": 2, "noteRests": [{"pos": 0, "duration": 1024, "notes": [{"pitch": 72}]}],
                       "chordSymbols": [
                         {"pos": 0, "text": "C7alt", "chromaticRoot": 48, "diatonicRoot": 28, "chromaticBass": 48,
                          "diatonicBass": 28, "suffixes": ["7", "alt"], "closePositionPitches": [48, 52, 56, 58]},
                         {"pos": 512, "text": "G7", "chromaticRoot": 55, "diatonicRoot": 32, "chromaticBass": 55,
                          "diatonicBass": 32, "suffixes": ["7"], "closePositionPitches": [55, 59, 62, 65]}]},
                      {"bar": 3, "chordSymbols": [
                         {"pos": 256, "text": "Calt", "chromaticRoot": 48, "diatonicRoot": 28, "chromaticBass": 50,
                          "diatonicBass": 29, "suffixes": ["alt"], "closePositionPitches": [50, 52, 56]}]},
                      {"bar": 4, "noteRests": [{"pos": 0, "duration": 768, "notes": [{"pitch": 71}]}]}]},
            {"bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 40}]}]},
                      {"bar": 2, "noteRests": [{"pos": 0, "duration": 512, "notes": [{"pitch": 36}, {"pitch": 43}]},
                                               {"pos": 512, "duration": 512, "notes": [{"pitch": 38}]}]},
                      {"bar": 3, "noteRests": [{"pos": 0, "duration": 768, "notes": [{"pitch": 41}]}]},
                      {"bar": 4, "noteRests": [{"pos": 0, "duration": 768, "notes": [{"pitch": 45}]}]}]}],
            "selection": {"passage": {"firstBar": 2, "lastBar": 4, "topStaff": 1, "bottomStaff": 2}}})", error);
        if (score == nullptr)
            throw std::runtime_error (error.toStdString());
    }

    ScoreModel& model() { return score->getModel(); }

    // A failed call is recorded as a test failure, but its result is still returned and the caller
    // goes on. A test that expects the script to fail must use host->call directly.
    juce::var call (const juce::String& method, const juce::var& arg = {})
    {
        const auto outcome = host->call ("NOX_Ostrolin", method, { arg });
        EXPECT_TRUE (outcome.succeeded()) << outcome.error.toString();
        return outcome.result;
    }

    // The notes of a bar as "position:pitch/diatonic", in position order, lowest first.
    juce::StringArray notes (int staff, int bar)
    {
        // The bar must exist, as the pointer from findBar is used unchecked. A chord gives one
        // entry per note. The diatonic number counts letter names, seven to an octave: 28 goes
        // with pitch 48 and 21 with pitch 36.
        juce::StringArray result;
        for (auto& o : model().findBar (staff, bar)->objects)
            for (auto& n : o->notes)
                result.add (juce::String (o->position) + ":" + juce::String (n->pitch) + "/" + juce::String (n->diatonicPitch));
        return result;
    }

    // Declared before score, so it is destroyed after it: members go in reverse order.
    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
};

// Checks that each member is a string before collecting it, since toString would turn the number
// 55 into "55" as well and hide a wrong type. A value that is no array gives an empty list, which
// then fails the caller's comparison.
juce::StringArray texts (const juce::var& list)
{
    juce::StringArray result;
    if (auto* a = list.getArray())
        for (const auto& v : *a)
        {
            EXPECT_TRUE (v.isString()) << juce::JSON::toString (v);
            result.add (v.toString());
        }
    return result;
}

TEST_F (OstrolinScriptTest, ASelectionThatIsNoPassageGivesFalse)
{
    standin::SimulatedSelection::clear (model());
    const auto reply = call ("fetch");
    // The type is checked apart from the value, because a void reply or the number 0 would also
    // convert to false.
    EXPECT_TRUE (reply.isBool());
    EXPECT_FALSE ((bool) reply);
}

TEST_F (OstrolinScriptTest, FetchEncodesBarsStavesAndChordSymbols)
{
    const auto reply = call ("fetch");
    ASSERT_TRUE (reply.isObject()) << juce::JSON::toString (reply);
    // Property order counts: the names are compared as a list and the one-line JSON below as text.
    EXPECT_EQ (quill::test::propertyNames (reply), juce::StringArray ({ "barList", "staffList" }));
    EXPECT_EQ (juce::JSON::toString (reply["barList"], true),
               R"([{"barNumber": 2, "length": 1024}, {"barNumber": 3, "length": 768}, {"barNumber": 4, "length": 768}])");

    const auto* staves = reply["staffList"].getArray();
    ASSERT_NE (staves, nullptr);
    ASSERT_EQ (staves->size(), 2);
    EXPECT_EQ ((int) (*staves)[0]["staffNum"], 1);
    EXPECT_EQ ((int) (*staves)[1]["staffNum"], 2);

    const auto* bars = (*staves)[0]["staffBarList"].getArray();
    ASSERT_NE (bars, nullptr);
    ASSERT_EQ (bars->size(), 3);
    EXPECT_EQ ((int) (*bars)[0]["barNumber"], 2);
    const auto* chords = (*bars)[0]["chordList"].getArray();
    ASSERT_NE (chords, nullptr);
    ASSERT_EQ (chords->size(), 2);
    // C7alt has both suffixes, "7" and "alt", so two pitches follow the close-position ones: 61 is
    // the root 48 plus 13, and 66 is the root plus 18. Pitches go out as strings, while positions,
    // roots and basses stay numbers.
    const auto& altered = (*chords)[0];
    EXPECT_EQ (quill::test::propertyNames (altered),
               juce::StringArray ({ "pos", "name", "chromaticBass", "diatonicBass", "diatonicRoot", "chromaticRoot",
                                    "pitchList", "suffixList" }));
    EXPECT_EQ (juce::JSON::toString (altered, true),
               R"({"pos": 0, "name": "C7alt", "chromaticBass": 48, "diatonicBass": 28, "diatonicRoot": 28, )"
               R"("chromaticRoot": 48, "pitchList": ["48", "52", "56", "58", "61", "66"], "suffixList": ["7", "alt"]})");
    EXPECT_EQ ((int) (*chords)[1]["pos"], 512);

    // Only one of "alt" and "7": the host's close-position pitches.
    EXPECT_EQ (texts ((*chords)[1]["pitchList"]), juce::StringArray ({ "55", "59", "62", "65" }));
    const auto& onlyAlt = (*bars)[1]["chordList"][0];
    EXPECT_EQ (texts (onlyAlt["pitchList"]), juce::StringArray ({ "50", "52", "56" }));
    EXPECT_EQ ((int) onlyAlt["chromaticBass"], 50);

    // Bars without chord symbols, on either staff, have an empty list.
    EXPECT_EQ (juce::JSON::toString ((*bars)[2], true), R"({"barNumber": 4, "chordList": []})");
    EXPECT_EQ (juce::JSON::toString ((*staves)[1]["staffBarList"], true),
               R"([{"barNumber": 2, "chordList": []}, {"barNumber": 3, "chordList": []}, {"barNumber": 4, "chordList": []}])");
}

TEST_F (OstrolinScriptTest, BarLengthsComeFromTheTopStaffOfTheSelection)
{
    // The values are, in order, the passage flag, first and last bar, top and bottom staff, start
    // and end position, and the list of staves.
    model().selection = { true, 1, 3, 2, 2, 0, 768, { 2 } };
    const auto reply = call ("fetch");
    EXPECT_EQ (juce::JSON::toString (reply["barList"], true),
               R"([{"barNumber": 1, "length": 256}, {"barNumber": 2, "length": 1024}, {"barNumber": 3, "length": 768}])");
    EXPECT_EQ (reply["staffList"].size(), 1);
    EXPECT_EQ ((int) reply["staffList"][0]["staffNum"], 2);
}

TEST_F (OstrolinScriptTest, WriteReplacesTheNotesOfExactlyTheListedBars)
{
    // Pitch 44 with diatonic 26 is spelled A flat. Pitch 46 with diatonic 0 carries no spelling
    // and comes back with 26, which makes it A sharp. The empty noteList of bar 3 matters too: a
    // listed bar is cleared even when nothing is written into it.
    const auto arg = juce::JSON::parse (R"({"score": {"staffList": [{"staffNum": 2, "staffBarList": [
        {"barNumber": 2, "noteList": [
            {"position": 0, "duration": 256, "pitch": 36, "diatonicPitch": 21, "info": "StaffPitch:C2"},
            {"position": 256, "duration": 256, "pitch": 44, "diatonicPitch": 26, "info": "StaffPitch:Ab2"},
            {"position": 512, "duration": 256, "pitch": 46, "diatonicPitch": 0, "info": ""}]},
        {"barNumber": 3, "noteList": []}]}]}})");
    call ("write", arg);

    EXPECT_EQ (notes (2, 2), juce::StringArray ({ "0:36/21", "256:44/26", "512:46/26" }));
    EXPECT_TRUE (notes (2, 3).isEmpty());
    // Not listed: unchanged.
    EXPECT_EQ (notes (2, 1), juce::StringArray ({ "0:40/23" }));
    EXPECT_EQ (notes (2, 4), juce::StringArray ({ "0:45/26" }));
    EXPECT_EQ (notes (1, 2), juce::StringArray ({ "0:72/42" }));
    EXPECT_EQ (notes (1, 4), juce::StringArray ({ "0:71/41" }));
    EXPECT_TRUE (host->getRecords().messageBoxes.isEmpty());
}

TEST_F (OstrolinScriptTest, WriteWithoutItsScoreShowsTheEngineError)
{
    const auto outcome = host->call ("NOX_Ostrolin", "write", { juce::JSON::parse (R"({"notes": []})") });
    EXPECT_EQ (outcome.status, standin::CallOutcome::Status::exited);
    ASSERT_EQ (host->getRecords().messageBoxes.size(), 1);
    EXPECT_EQ (host->getRecords().messageBoxes[0], "An error occured. Argument 'score' could not be found.");
    // These are still the notes of the opened score, so the script ends before it changes this
    // bar.
    EXPECT_EQ (notes (2, 2), juce::StringArray ({ "0:36/21", "0:43/25", "512:38/22" }));
}
} // namespace ostrolin_script_test
} // namespace
