// The main tool's score-side script, run in the stand-in through the engine's "callMethod"
// as the application calls it.
#include "standin/score/SimulatedSelection.h"
#include "support/NoxaraStandin.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
namespace noxara_script_test
{
namespace
{
using quill::test::NoxaraStandin;
using standin::ScoreModel;

// Four staves of four 4/4 bars at 120 bpm, a quarter note on every beat; `extra` adds
// members (a selection, staff settings) to the top-level object.
juce::String quartet (const juce::String& extra = R"("selection": {"passage": {"firstBar": 1, "lastBar": 2, "topStaff": 1, "bottomStaff": 4}})",
                      const juce::String& fileName = "/Scores/A.sib")
{
    juce::StringArray staves;
    for (int s = 1; s <= 4; ++s)
    {
        juce::StringArray bars;
        // A bar holds a note at 0, a note at 256 and, as an entry without notes, a rest at 512.
        // Staff 2, for example, has pitches 62 and 64 in its four bars.
        for (int b = 1; b <= 4; ++b)
            bars.add (juce::String::formatted (R"({"bar": %d, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": %d}]},
                {"pos": 256, "duration": 256, "notes": [{"pitch": %d}]}, {"pos": 512, "duration": 256, "notes": []}]})", b, 60 + s, 62 + s));
        staves.add (R"({"fullName": "Staff )" + juce::String (s) + R"(", "bars": [)" + bars.joinIntoString (", ") + "]}");
    }
    // The last bar is in 3/4 and ends at 3 * 256 = 768 ticks, the end position that tests below
    // expect. An empty extra adds neither comma nor member, so quartet ({}, ...) describes a score
    // with no selection, while quartet() selects bars 1 and 2 on all four staves.
    return R"({"fileName": ")" + fileName + R"(", "tempo": 120, "bars": [{"meter": "4/4"}, {}, {}, {"meter": "3/4"}],
        "staves": [)" + staves.joinIntoString (", ") + "]" + (extra.isEmpty() ? "" : ", " + extra) + "}";
}

struct NoxaraScriptTest : ::testing::Test
{
    NoxaraStandin standin;
    double now = 0.0;

    NoxaraScriptTest()
    {
        // The lambda reads the member at each call instead of keeping a copy, so adding
        // milliseconds to now moves the desk's time on and no test waits for real playback. It
        // holds this, so the clock must not be read once the fixture is gone.
        standin.host->getDesk().setClock ([this] { return now; });
    }

    // Opens the quartet and fetches it, which makes it the working score.
    standin::SimulatedScore& openWorking (const juce::String& extra = {})
    {
        // An empty argument means the default description with its passage here. Handed on to
        // quartet it would mean no selection, and the fetch below would be refused.
        auto& score = standin.open (extra.isEmpty() ? quartet() : quartet (extra));
        // ASSERT_TRUE does not compile in a function that returns a value, so a failed fetch is
        // reported here and the test goes on.
        EXPECT_TRUE (standin.call ("retrieveScore", NoxaraStandin::data ("")).isObject());
        return score;
    }

    juce::var transport (const char* action, juce::var bar = {}, juce::var pos = {})
    {
        auto arg = NoxaraStandin::object ({ { "transportAction", action } });
        // A void bar means an action without a place, and then pos is left out too. Bar 0 is an
        // int and not void, so the table row with bar 0 really sends it.
        if (! bar.isVoid())
        {
            arg.getDynamicObject()->setProperty ("barId", bar);
            arg.getDynamicObject()->setProperty ("pos", pos);
        }
        return standin.call ("transport", arg);
    }

    juce::StringArray boxes() const { return standin.host->getRecords().messageBoxes; }
};

const juce::String noSelection = "To launch Noxara, select a passage (one or more bars) first.";

TEST_F (NoxaraScriptTest, RetrieveScoreNeedsAScoreWithASelection)
{
    // No score open at all.
    standin.host->getDesk().close (standin.host->getScore());
    EXPECT_EQ (standin.call ("retrieveScore", NoxaraStandin::data ("")), juce::var (false));
    EXPECT_EQ (boxes(), juce::StringArray (noSelection));

    // Score A is fetched; score B, with nothing selected, is refused and A stays the working
    // score: its metadata still goes into A.
    auto& a = openWorking();
    auto& b = standin.open (quartet ({}, "/Scores/B.sib"));
    EXPECT_EQ (standin.call ("retrieveScore", NoxaraStandin::data ("")), juce::var (false));
    // The first box, from the attempt without a score, is still in the records.
    EXPECT_EQ (boxes().size(), 2);
    EXPECT_EQ (boxes()[1], noSelection);
    EXPECT_TRUE ((bool) standin.call ("storeScoreMetadata", NoxaraStandin::object ({ { "section", "Noxara" }, { "payload", "{}" } })));
    // The marker is found in A although B is in front, so storing goes by the working score and a
    // refused fetch does not replace it.
    EXPECT_TRUE (a.getModel().otherInformation.contains ("[Noxara:BEGIN]"));
    EXPECT_EQ (b.getModel().otherInformation, "");
}

TEST_F (NoxaraScriptTest, NotesInTwoStavesBecomeTheSpanningPassage)
{
    // The later note comes first in the selection, and the span must not depend on that order: it
    // runs from 2:256 to the end of the note in bar 3, which is 256 + 256 = 512.
    auto& score = standin.open (quartet (R"("selection": {"noteRests": [{"staff": 3, "bar": 3, "pos": 256}, {"staff": 1, "bar": 2, "pos": 256}]})"));
    const auto data = standin.call ("retrieveScore", NoxaraStandin::data (""));
    ASSERT_TRUE (data.isObject());

    EXPECT_EQ (data["activeRegion"]["barFrom"], juce::var (2));
    EXPECT_EQ (data["activeRegion"]["barTo"], juce::var (3));
    // Staff 2 lies between the two selected staves but has no selected note, so it is not listed.
    // The assertion also guards the indexing below.
    ASSERT_EQ (data["staffList"].size(), 2);
    EXPECT_EQ (data["staffList"][0]["header"]["staffNum"], juce::var (1));
    EXPECT_EQ (data["staffList"][1]["header"]["staffNum"], juce::var (3));
    // The bar list covers the whole score and not just bars 2 and 3, so index 3 is bar 4.
    EXPECT_EQ (data["barList"].size(), 4);
    EXPECT_EQ (data["barList"][3]["meter"], juce::var ("3/4"));
    EXPECT_EQ (data["lastPoser"]["bar"], juce::var (4));
    EXPECT_EQ (data["lastPoser"]["pos"], juce::var (768));

    const auto& model = score.getModel();
    EXPECT_TRUE (model.selection.isPassage);
    EXPECT_EQ (model.selection.firstBar, 2);
    EXPECT_EQ (model.selection.startPosition, 256);
    EXPECT_EQ (model.selection.endPosition, 512);
    EXPECT_EQ (std::make_pair (model.playLineBar, model.playLinePosition), std::make_pair (2, 256));
    EXPECT_EQ (data["playbackState"]["currentPlaybackPosBar"], juce::var (2));
    // One pair of writes: redraw goes off before the changes and comes back on after them. A
    // missing true would leave the score with redraw off.
    EXPECT_EQ (score.redrawWrites, juce::Array<bool> ({ false, true }));
}

TEST_F (NoxaraScriptTest, TransportStartsStopsAndMovesThePlayLine)
{
    auto& score = openWorking();
    auto& model = score.getModel();
    auto& desk = standin.host->getDesk();

    const auto state = transport ("PlayStop");
    EXPECT_TRUE ((bool) state["playing"]);
    const char* keys[] = { "playing", "currentPlaybackPosBar", "currentPlaybackPosSr", "currentMeter", "currentTimeMillis" };
    const auto& properties = state.getDynamicObject()->getProperties();
    // The size is asserted first so that the loop asks for no name that is not there. The loop
    // checks the order as well, since juce keeps properties in the order in which they were set.
    ASSERT_EQ (properties.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (properties.getName (i).toString(), keys[i]);

    now += 750.0; // a beat and a half at 120
    const auto moved = standin.call ("updatePlaybackLinePosition", {});
    // A beat lasts 500 ms at 120, so 750 ms are 1.5 beats, and 1.5 * 256 = 384 ticks.
    EXPECT_EQ (moved["currentPlaybackPosSr"], juce::var (384));
    EXPECT_EQ (moved["currentTimeMillis"], juce::var (750));
    EXPECT_EQ (moved["currentMeter"], juce::var ("4/4"));
    EXPECT_FALSE (moved.hasProperty ("playing"));
    EXPECT_FALSE ((bool) transport ("PlayStop")["playing"]);

    struct Case
    {
        const char* action;
        int fromBar;
        juce::var bar, pos;
        bool playing;
        int toBar, toPos;
    };
    // PlayFrom with bar 0, or with bar 5 of four, neither moves the play line nor starts playback.
    // Rewind and FastForward go one bar and stay where they are at bars 1 and 4. An unknown action
    // such as Dance changes nothing and is still answered with the state.
    const Case cases[] = {
        { "PlayFrom", 3, 0, 0, false, 3, 0 },
        { "PlayFrom", 1, 2, 128, true, 2, 128 },
        { "PlayFrom", 1, 5, 0, false, 1, 0 },
        { "Rewind", 1, {}, {}, false, 1, 0 },
        { "Rewind", 3, {}, {}, false, 2, 0 },
        { "FastForward", 4, {}, {}, false, 4, 0 },
        { "FastForward", 1, {}, {}, false, 2, 0 },
        { "Play", 2, {}, {}, true, 2, 0 },
        { "Dance", 2, {}, {}, false, 2, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.action) + " from bar " + juce::String (c.fromBar));
        // Rows such as Play leave the desk playing, so it is stopped here; otherwise a later row
        // that expects false could see the playback of an earlier one.
        desk.stop();
        model.playLineBar = c.fromBar;
        model.playLinePosition = 0;
        const auto reply = transport (c.action, c.bar, c.pos);
        EXPECT_EQ ((bool) reply["playing"], c.playing);
        EXPECT_EQ (reply["currentPlaybackPosBar"], juce::var (c.toBar));
        EXPECT_EQ (reply["currentPlaybackPosSr"], juce::var (c.toPos));
    }

    // "Stop" answers at once; playback ends by itself at the end of the score.
    EXPECT_FALSE ((bool) transport ("Stop")["playing"]);
    // Setting the bar is enough because the last row left the position at 0. Bar 4 lasts three
    // beats, 1500 ms, so the ten seconds run past its end. Dance then serves as a query without
    // effect.
    model.playLineBar = 4;
    transport ("Play");
    now += 10000.0;
    const auto ended = transport ("Dance");
    EXPECT_FALSE ((bool) ended["playing"]);
    EXPECT_EQ (ended["currentPlaybackPosBar"], juce::var (4));
    EXPECT_EQ (ended["currentPlaybackPosSr"], juce::var (768));
}

TEST_F (NoxaraScriptTest, PlayingTakesSoloedOrUnmutedStavesAndRestoresTheSelection)
{
    struct Case
    {
        const char* staves; // solo and mute of the four staves
        std::vector<int> played;
    };
    // Solo goes before mute: in the second row staff 3 plays although it is muted with M, and
    // staff 4 is silent although it is not muted. Without a solo, staves muted with M drop out,
    // but H still plays, as staff 3 does in the last row.
    const Case cases[] = {
        { R"({}, {"solo": true}, {}, {})", { 2 } },
        { R"({"solo": true}, {"mute": "M"}, {"solo": true, "mute": "M"}, {})", { 1, 3 } },
        { R"({"mute": "M"}, {}, {"mute": "H"}, {"mute": "M"})", { 2, 3 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.staves);
        NoxaraStandin standin;
        auto description = juce::JSON::parse (quartet());
        const auto settings = juce::JSON::parse (juce::String ("[") + c.staves + "]");
        // A juce::var shares its object with its copies, so setting a property on a staff reached
        // through description changes description itself. The row's settings are thus merged
        // before it is turned back into text.
        for (int i = 0; i < 4; ++i)
            for (auto& p : settings[i].getDynamicObject()->getProperties())
                description["staves"][i].getDynamicObject()->setProperty (p.name, p.value);
        auto& score = standin.open (juce::JSON::toString (description));
        ASSERT_TRUE (standin.call ("retrieveScore", NoxaraStandin::data ("")).isObject());
        // This has to be a copy: a reference would follow the model, and the comparison after
        // playing would then check the selection against itself.
        const auto before = score.getModel().selection;
        score.redrawWrites.clear();

        EXPECT_TRUE ((bool) standin.call ("transport", NoxaraStandin::object ({ { "transportAction", "Play" } }))["playing"]);
        EXPECT_EQ (standin.host->getDesk().playedStaves, c.played);
        const auto& after = score.getModel().selection;
        EXPECT_TRUE (after.isPassage);
        EXPECT_EQ (after.staves, before.staves);
        EXPECT_EQ (std::make_tuple (after.firstBar, after.lastBar, after.startPosition, after.endPosition),
                   std::make_tuple (before.firstBar, before.lastBar, before.startPosition, before.endPosition));
        EXPECT_EQ (score.redrawWrites, juce::Array<bool> ({ false, true }));
    }
}

TEST_F (NoxaraScriptTest, TransportWithoutAScoreAnswersFalse)
{
    standin.host->getDesk().close (standin.host->getScore());
    EXPECT_EQ (transport ("Play"), juce::var (false));
    EXPECT_EQ (standin.call ("updatePlaybackLinePosition", {}), juce::var (false));
    // Unlike retrieveScore, these two methods fail without showing a message.
    EXPECT_TRUE (boxes().isEmpty());
}

TEST_F (NoxaraScriptTest, SetPlayLinePosNeedsABarAndAPositionInTheScore)
{
    auto& model = openWorking().getModel();
    struct Case
    {
        const char* data;
        bool moves;
        int bar, pos;
    };
    // The rows run in order on one score, so a refused row expects the place left by the last
    // accepted one: 1:0 at first, then 3:100. Refused are a missing position, bars 5 and 0 of a
    // four-bar score, and a third number.
    const Case cases[] = { { "5", false, 1, 0 }, { "3,100", true, 3, 100 }, { "5,0", false, 3, 100 },
                           { "0,0", false, 3, 100 }, { "1,2,3", false, 3, 100 }, { "4,12", true, 4, 12 } };
    for (const auto& c : cases)
    {
        const auto reply = standin.call ("setPlayLinePos", NoxaraStandin::data (c.data));
        EXPECT_EQ (reply.isObject(), c.moves) << c.data;
        if (c.moves)
        {
            EXPECT_FALSE (reply.hasProperty ("playing")) << c.data;
        }
        EXPECT_EQ (std::make_pair (model.playLineBar, model.playLinePosition), std::make_pair (c.bar, c.pos)) << c.data;
    }
}

TEST_F (NoxaraScriptTest, StaffSoloMuteAndNames)
{
    auto& model = openWorking().getModel();
    struct SoloCase
    {
        const char* data;
        std::vector<bool> before, after;
    };
    // The data name a staff, a flag and a list of staves. Staves outside the list lose their solo,
    // T or F sets the named staff, and another letter leaves it as it is. In the second row F
    // clears staff 1, staff 2 keeps its solo, and staves 3 and 4 gain none by being listed. In the
    // last row staff 9 does not exist and the empty list clears all four.
    const SoloCase solos[] = {
        { "3;T;1,3", { true, true, false, true }, { true, false, true, false } },
        { "1;F;1,2,3,4", { true, true, false, false }, { false, true, false, false } },
        { "2;X;2", { false, true, true, false }, { false, true, false, false } },
        { "9;T;", { true, false, false, true }, { false, false, false, false } },
    };
    for (const auto& c : solos)
    {
        for (size_t i = 0; i < 4; ++i)
            model.staves[i].solo = c.before[i];
        standin.call ("staffSolo", NoxaraStandin::data (c.data));
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ (model.staves[i].solo, c.after[i]) << c.data << " staff " << i + 1;
    }

    // The model holds 0 for M, 1 for H and 2 for N. Q and the lower-case m are unknown and leave
    // the mode of the row before, so the order of the rows matters.
    const std::pair<const char*, int> mutes[] = { { "2,M", 0 }, { "2,H", 1 }, { "2,Q", 1 }, { "2,N", 2 }, { "2,m", 2 }, { "2,M", 0 } };
    for (const auto& [data, mode] : mutes)
    {
        standin.call ("staffMute", NoxaraStandin::data (data));
        EXPECT_EQ (model.staves[1].muteMode, mode) << data;
    }

    // Names arrive with the data string's separators escaped; "%" is restored last.
    struct NameCase
    {
        const char* data;
        const char* name;
        const char* shortName;
    };
    // In the third row 50%252C becomes 50%2C. Were the percent sign restored first, the new %2C
    // would go on to become a comma. The incomplete escape x%7 stays as it is. Staff 7 does not
    // exist, so the last row expects the names that the third one gave to staff 2.
    const NameCase names[] = {
        { "staffIndex:2|name:Flute %7C Alto|shortName:", "Flute | Alto", "" },
        { "staffIndex:2|name:Ob%3A 1%2C 2%3B 100%25|shortName:Ob.", "Ob: 1, 2; 100%", "Ob." },
        { "staffIndex:2|name:50%252C|shortName:x%7", "50%2C", "x%7" },
        { "staffIndex:7|name:Nobody|shortName:N.", "50%2C", "x%7" },
    };
    for (const auto& c : names)
    {
        standin.call ("setTrackProps", NoxaraStandin::data (c.data));
        EXPECT_EQ (model.staves[1].fullName, c.name) << c.data;
        EXPECT_EQ (model.staves[1].shortName, c.shortName) << c.data;
    }
}

TEST_F (NoxaraScriptTest, StaffCommandsWithoutAWorkingScoreAnswerFalse)
{
    for (const auto* method : { "setPlayLinePos", "staffSolo", "staffMute", "setTrackProps" })
        EXPECT_EQ (standin.call (method, NoxaraStandin::data ("1,2")), juce::var (false)) << method;
    EXPECT_EQ (standin.call ("requestTempoCurve", {}), juce::var (false));
}

TEST_F (NoxaraScriptTest, StaffMetadataIsWrittenIntoTheWorkingScoresFirstBars)
{
    auto& a = openWorking();
    auto& b = standin.open (quartet ({}, "/Scores/B.sib")); // active now, never fetched
    // The payload for staff 1 has an escaped quote and backslashes of its own, which must survive
    // beside the text's formatting codes. Staff 2 gets an empty payload and staff 9 does not
    // exist, yet the call succeeds.
    auto entries = juce::JSON::parse (R"([{"staffNum": 1, "payload": "{\"ts\":{\"ini\":\"\\\"A\\\\\"}}"},
        {"staffNum": 2, "payload": ""}, {"staffNum": 9, "payload": "{}"}])");
    a.getModel().addObject (2, 1, [] {
        ScoreModel::BarObject old;
        old.text = "\\fArial\\\\s12\\~[NOX]{\"old\":1}";
        return old;
    }());

    EXPECT_TRUE ((bool) standin.call ("storeAllStavesMetaData", NoxaraStandin::object ({ { "entries", entries } })));
    const auto& first = a.getModel().staves[0].bars[0].objects;
    // Three note and rest entries plus the new text make four.
    ASSERT_EQ (first.size(), 4u);
    const auto& text = **std::find_if (first.begin(), first.end(), [] (auto& o) { return o->kind == ScoreModel::Kind::text; });
    EXPECT_EQ (text.position, 0);
    EXPECT_EQ (text.styleId, "text.staff.plain");
    EXPECT_FALSE (text.hidden);
    EXPECT_TRUE (text.text.startsWith ("\\fArial\\\\s12\\~[NOX]"));
    EXPECT_EQ (ScoreModel::plainText (text.text), "~[NOX]{\"ts\":{\"ini\":\"\\\"A\\\\\"}}");
    EXPECT_EQ (a.getModel().staves[1].bars[0].objects.size(), 3u) << "the old text is gone and no new one written";
    EXPECT_EQ (b.getModel().staves[0].bars[0].objects.size(), 3u) << "the active score is not touched";

    // What is written is read back by the next fetch.
    standin.host->getDesk().activate (a);
    // The fetch reads the score in front, and B was opened after A, so A has to be activated
    // first.
    const auto data = standin.call ("retrieveScore", NoxaraStandin::data (""));
    EXPECT_EQ (data["staffList"][0]["header"]["staffMetadata"], juce::var ("{\"ts\":{\"ini\":\"\\\"A\\\\\"}}"));
    EXPECT_EQ (data["staffList"][1]["header"]["staffMetadata"], juce::var (""));
}

TEST_F (NoxaraScriptTest, StoreMethodsNeedAnOpenWorkingScoreAndTheirFields)
{
    const auto metadata = NoxaraStandin::object ({ { "section", "Noxara" }, { "payload", "{\"v\":1}" } });
    const auto allStaves = NoxaraStandin::object ({ { "entries", juce::JSON::parse (R"([{"staffNum": 1, "payload": "{}"}])") } });
    EXPECT_EQ (standin.call ("storeScoreMetadata", metadata), juce::var (false)) << "no working score yet";

    auto& a = openWorking();
    standin.host->getDesk().close (a);
    EXPECT_EQ (standin.call ("storeScoreMetadata", metadata), juce::var (false)) << "the working score was closed";
    EXPECT_EQ (standin.call ("storeAllStavesMetaData", allStaves), juce::var (false));
    EXPECT_EQ (standin.host->getScore().getModel().otherInformation, "");

    openWorking();
    for (const auto* missing : { "section", "payload" })
    {
        // A plain copy of a var would share the object, and removing a field would take it out of
        // metadata for the next round too.
        auto arg = metadata.clone();
        arg.getDynamicObject()->removeProperty (missing);
        const auto outcome = standin.invoke ("storeScoreMetadata", arg);
        EXPECT_EQ (outcome.status, standin::CallOutcome::Status::exited) << missing;
        EXPECT_EQ (boxes()[boxes().size() - 1], "An error occured. Argument '" + juce::String (missing) + "' could not be found.");
    }
    // The field is called action instead of transportAction, so the method exits with a message
    // before anything plays.
    const auto outcome = standin.invoke ("transport", NoxaraStandin::object ({ { "action", "Play" } }));
    EXPECT_EQ (outcome.status, standin::CallOutcome::Status::exited);
    EXPECT_EQ (boxes()[boxes().size() - 1], "An error occured. Argument 'transportAction' could not be found.");
    EXPECT_FALSE (standin.host->getDesk().isPlaying());
}

TEST_F (NoxaraScriptTest, UndoAndRedoStepThroughRemoteCallsOfTheWorkingScore)
{
    auto& a = openWorking();
    // The text passed in is not read: a non-null pointer adds includeTempoCurve as false, and null
    // leaves the member out.
    auto refresh = [] (const char* includeTempo) {
        auto arg = NoxaraStandin::object ({ { "refreshStaffNumList", juce::JSON::parse ("[2, 4]") } });
        if (includeTempo != nullptr)
            arg.getDynamicObject()->setProperty ("includeTempoCurve", false);
        return arg;
    };
    standin.call ("staffMute", NoxaraStandin::data ("2,M"));
    standin.call ("setTrackProps", NoxaraStandin::data ("staffIndex:2|name:Horn|shortName:Hn."));

    // This takes back the renaming alone, so the mute is still M; the next undo brings back N.
    const auto undone = standin.call ("undo", refresh (nullptr));
    ASSERT_TRUE (undone.isObject());
    EXPECT_EQ (undone["activeRegion"]["barFrom"], juce::var (1));
    EXPECT_EQ (undone["activeRegion"]["barTo"], juce::var (4));
    // The list has the requested staves 2 and 4, so index 0 is staff 2.
    ASSERT_EQ (undone["staffList"].size(), 2);
    EXPECT_EQ (undone["staffList"][0]["header"]["fullInstrumentName"], juce::var ("Staff 2"));
    EXPECT_EQ (undone["staffList"][0]["header"]["muteMode"], juce::var ("M"));
    EXPECT_EQ (standin.call ("undo", refresh (nullptr))["staffList"][0]["header"]["muteMode"], juce::var ("N"));
    // Two undos and one redo leave one step to redo, the renaming. The refused redo below must not
    // use it up.
    const auto redone = standin.call ("redo", refresh ("no tempo"));
    EXPECT_EQ (redone["staffList"][0]["header"]["muteMode"], juce::var ("M"));
    EXPECT_EQ (redone["tempoCurve"]["points"].size(), 0);

    // With another score in front nothing runs.
    auto& b = standin.open (quartet ({}, "/Scores/B.sib"));
    standin.host->getDesk().activate (b);
    EXPECT_EQ (standin.call ("redo", refresh (nullptr)), juce::var (false));
    EXPECT_EQ (a.getModel().staves[1].fullName, "Staff 2");
    EXPECT_EQ (a.redoSteps.size(), 1u);
}

TEST_F (NoxaraScriptTest, RequestTempoCurveEncodesTheWholeSystemStaff)
{
    openWorking();
    const auto reply = standin.call ("requestTempoCurve", NoxaraStandin::data (""));
    ASSERT_TRUE (reply["tempoCurve"].isObject());
    EXPECT_NEAR ((double) reply["tempoCurve"]["startLevel"], 120.0, 1e-9);
    EXPECT_EQ (reply["tempoCurve"]["points"].size(), 0);
}
} // namespace
} // namespace noxara_script_test
} // namespace
