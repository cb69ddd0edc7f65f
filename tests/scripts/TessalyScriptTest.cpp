#include "standin/host/StandinHost.h"
#include "standin/score/SimulatedSelection.h"
#include "support/TestEnvironment.h"
#include "support/ToolScriptHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
namespace tessaly_script_test
{
using standin::ScoreModel;
using Object = std::shared_ptr<ScoreModel::BarObject>;

// The guitar voicing script and the engine installed as setup mode does, on two 4/4 bars of a
// treble staff and a bass staff. Staff 1, bar 1: a chord of 60 and 64 in voice 1 and a 55 in
// voice 2 at 0, a 67 at 256; bar 2: a 72 at 256. Staff 2, bar 1: a 48 at 0.
struct TessalyScriptTest : ::testing::Test
{
    TessalyScriptTest()
    {
        host = quill::test::loadToolScripts ({ "TZQ" });
        juce::String error;
        score = host->openScoreText (R"({"bars": [{"meter": "4/4"}, {}], "staves": [
            {"fullName": "Guitar", "bars": [
              {"bar": 1, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 60}, {"pitch": 64}]},
                                       {"pos": 0, "duration": 512, "voice": 2, "notes": [{"pitch": 55}]},
                                       {"pos": 256, "duration": 256, "notes": [{"pitch": 67}]}]},
              {"bar": 2, "noteRests": [{"pos": 256, "duration": 256, "notes": [{"pitch": 72}]}]}]},
            {"fullName": "Bass", "clef": "clef.bass", "bars": [
              {"bar": 1, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 48}]}]}]}]})", error);
        if (score == nullptr)
            throw std::runtime_error (error.toStdString());
    }

    ScoreModel& model() { return score->getModel(); }
    std::vector<Object>& objectsOf (int staff, int bar) { return model().findBar (staff, bar)->objects; }

    void select (const Object& object)
    {
        standin::SimulatedSelection::clear (model());
        object->selected = true;
    }

    // A passage over whole bars starts at -1.
    void selectPassage (int bar, int staff, int start)
    {
        standin::SimulatedSelection::clear (model());
        model().selection = { true, bar, bar, staff, staff, start, 1024, { staff } };
    }

    juce::var call (const juce::String& method, const juce::String& argJson)
    {
        score->redrawWrites.clear();
        const auto outcome = host->call ("NOX_Tessaly", method, { juce::JSON::parse (argJson) });
        EXPECT_TRUE (outcome.succeeded()) << method << ": " << outcome.error.toString();
        return outcome.result;
    }

    juce::String callJson (const juce::String& method, const juce::String& argJson)
    {
        return juce::JSON::toString (call (method, argJson), true);
    }

    // Every object of every bar: staff, bar, position, type, voice and notes.
    juce::StringArray dump()
    {
        juce::StringArray lines;
        for (auto& staff : model().staves)
            for (int bar = 1; bar <= model().getBarCount(); ++bar)
                for (auto& o : objectsOf (staff.number, bar))
                {
                    juce::String line;
                    line << staff.number << "/" << bar << "@" << o->position << " kind " << (int) o->kind << " v" << o->voice
                         << " d" << o->duration;
                    for (auto& n : o->notes)
                        line << " " << n->pitch;
                    lines.add (line);
                }
        return lines;
    }

    // The first note-rest at the position.
    Object noteRestAt (int staff, int bar, int position)
    {
        for (auto& o : objectsOf (staff, bar))
            if (o->kind == ScoreModel::Kind::noteRest && o->position == position)
                return o;
        throw std::runtime_error ("no note-rest there");
    }

    std::vector<Object> marks (int staff, int bar)
    {
        std::vector<Object> found;
        for (auto& o : objectsOf (staff, bar))
            if (o->kind == ScoreModel::Kind::symbol)
                found.push_back (o);
        return found;
    }

    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
};

TEST_F (TessalyScriptTest, NothingSelectedIsRefusedByEveryMethod)
{
    standin::SimulatedSelection::clear (model());
    const auto before = dump();
    const auto revision = model().revision;
    const std::pair<const char*, const char*> calls[] {
        { "requestChordInfo", R"({"name": "C"})" },
        { "apply", R"({"pitches": [60, 64], "fingering": "{}", "name": "C"})" },
        { "preview", R"({"pitches": [60, 64], "fingering": "{}", "name": "C"})" },
    };
    for (const auto& [method, arg] : calls)
    {
        SCOPED_TRACE (method);
        EXPECT_EQ (callJson (method, arg), R"({"success": false, "error": "Select a note or a passage first."})");
    }
    EXPECT_EQ (dump(), before);
    EXPECT_EQ (model().revision, revision);
    EXPECT_TRUE (host->getDesk().commands.isEmpty());
}

// The host reads the name through a chord symbol made and deleted at the selection's start.
TEST_F (TessalyScriptTest, ChordInfoAnswersEveryKeyInOrderAndLeavesTheScore)
{
    const auto before = dump();
    const struct
    {
        const char* name;
        int selectedBar, selectedPosition; // -1: bar 2 selected as a whole-bar passage
        const char* reply;
    } cases[] {
        { "F", 2, 256,
          R"({"success": true, "requestedName": "F", "chordNameAsPlainText": "F", "name": "F", "chromaticBass": 53, "diatonicBass": 31, )"
          R"("diatonicRoot": 31, "chromaticRoot": 53, "pos": 256, "barId": 2, "pitchList": ["53", "57", "60"], "suffixList": []})" },
        { "Dm7/A", 2, -1,
          R"({"success": true, "requestedName": "Dm7/A", "chordNameAsPlainText": "Dm7/A", "name": "Dm7/A", "chromaticBass": 45, )"
          R"("diatonicBass": 26, "diatonicRoot": 29, "chromaticRoot": 50, "pos": 0, "barId": 2, )"
          R"("pitchList": ["45", "50", "53", "57", "60"], "suffixList": ["m7"]})" },
        // An altered dominant is voiced by the script, whatever the host's close position.
        { "C7alt", 1, 256,
          R"({"success": true, "requestedName": "C7alt", "chordNameAsPlainText": "C7alt", "name": "C7alt", "chromaticBass": 48, )"
          R"("diatonicBass": 28, "diatonicRoot": 28, "chromaticRoot": 48, "pos": 256, "barId": 1, )"
          R"("pitchList": ["48", "52", "56", "58", "61", "66"], "suffixList": ["7", "alt"]})" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        if (c.selectedPosition < 0)
            selectPassage (c.selectedBar, 1, -1);
        else
            select (noteRestAt (1, c.selectedBar, c.selectedPosition));
        EXPECT_EQ (callJson ("requestChordInfo", juce::String (R"({"name": ")") + c.name + "\"}"), c.reply);
        EXPECT_EQ (score->redrawWrites, juce::Array<bool> ({ false, true }));
        EXPECT_EQ (dump(), before) << "no chord symbol is left";
    }
}

TEST_F (TessalyScriptTest, ChordInfoFailuresLeaveRedrawOn)
{
    select (noteRestAt (1, 1, 256));
    const auto before = dump();
    const struct
    {
        const char* arg;
        const char* error;
        juce::Array<bool> redraw;
    } cases[] {
        { R"({"name": "Hm7"})", "Could not create temporary chord symbol.", { false, true } },
        { R"({"name": "Cxyz"})", "Could not create temporary chord symbol.", { false, true } },
        { R"({"name": ""})", "Chord name is empty.", {} },
        { R"({"name": null})", "Chord name is empty.", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arg);
        EXPECT_EQ (callJson ("requestChordInfo", c.arg), juce::String (R"({"success": false, "error": ")") + c.error + "\"}");
        EXPECT_EQ (score->redrawWrites, c.redraw);
    }
    EXPECT_EQ (dump(), before);
}

// Apply replaces every note-rest at the place, in all voices, by one quarter-note chord, then
// puts the play line there and lets the host sound it.
TEST_F (TessalyScriptTest, ApplyReplacesWhatStandsThereByOneChord)
{
    select (noteRestAt (1, 1, 0));
    EXPECT_EQ (callJson ("apply", R"({"pitches": [65, 60, 57, 53, 48, 41], "fingering": "{}", "name": "F"})"), R"({"success": true})");
    const juce::StringArray expected { "1/1@0 kind 0 v1 d256 41 48 53 57 60 65", "1/1@256 kind 0 v1 d256 67",
                                       "1/2@256 kind 0 v1 d256 72", "2/1@0 kind 0 v1 d256 48" };
    EXPECT_EQ (dump(), expected);
    EXPECT_EQ (model().playLineBar, 1);
    EXPECT_EQ (model().playLinePosition, 0);
    EXPECT_EQ (host->getDesk().commands, juce::StringArray ({ "scrub_forward" }));
    EXPECT_EQ (score->redrawWrites, juce::Array<bool> ({ false, true }));

    // A whole-bar passage writes at the start of its bar, and the play line goes there.
    selectPassage (2, 2, -1);
    EXPECT_EQ (callJson ("apply", R"({"pitches": [40, 47], "fingering": "{}", "name": "E5"})"), R"({"success": true})");
    EXPECT_EQ (dump()[4], "2/2@0 kind 0 v1 d256 40 47");
    EXPECT_EQ (model().playLineBar, 2);
    EXPECT_EQ (model().playLinePosition, 0);
    EXPECT_EQ (host->getDesk().commands, juce::StringArray ({ "scrub_forward", "scrub_forward" }));
}

// The staff step each pitch is marked on: naturals first, black keys as sharps, under the
// staff's clef.
TEST_F (TessalyScriptTest, PreviewMarksSitOnTheWrittenStep)
{
    const struct
    {
        int pitch, staff;
        double dy;
    } cases[] {
        { 71, 1, 0 },     // B4 on the treble middle line
        { 59, 1, -112 },  // B3, not C flat 4
        { 60, 1, -96 },
        { 61, 1, -96 },   // C sharp 4
        { 70, 1, -16 },   // A sharp 4
        { 66, 1, -48 },   // F sharp 4
        { 65, 1, -48 },   // F4, not E sharp 4
        { 40, 2, -96 },   // E2 in the bass clef
        { 57, 2, 64 },    // A3 on the bass staff's top line
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.pitch);
        select (noteRestAt (c.staff, 1, 0));
        EXPECT_EQ (callJson ("preview", "{\"pitches\": [" + juce::String (c.pitch) + R"(], "fingering": "{}", "name": ""})"),
                   R"({"success": true})");
        const auto placed = marks (c.staff, 1);
        ASSERT_EQ (placed.size(), 1u);
        EXPECT_EQ (placed[0]->dy, c.dy);
        EXPECT_EQ (placed[0]->position, 0);
    }
    const auto mark = marks (2, 1)[0];
    EXPECT_EQ (mark->symbolIndex, 720);
    EXPECT_EQ (mark->dx, 0.0);
    EXPECT_EQ (mark->magneticLayout, "SuppressDodge");
    EXPECT_EQ (mark->color, 16711680);
    EXPECT_EQ (mark->colorAlpha, 128);
    // The mark was selected only to colour it: the user's selection is as it was.
    EXPECT_FALSE (mark->selected);
    EXPECT_TRUE (noteRestAt (2, 1, 0)->selected);
    EXPECT_EQ (score->redrawWrites, juce::Array<bool> ({ false, true }));
}

TEST_F (TessalyScriptTest, APreviewReplacesOnlyTheEarlierMarksAtItsPlace)
{
    ScoreModel::BarObject foreign;
    foreign.kind = ScoreModel::Kind::symbol;
    foreign.symbolIndex = 720;
    foreign.color = 16711680; // the user's own red mark, not translucent
    model().addObject (1, 1, foreign);

    const auto args = [] (const char* pitches) {
        return juce::String (R"({"pitches": )") + pitches + R"(, "fingering": "{}", "name": ""})";
    };
    select (noteRestAt (1, 1, 0));
    call ("preview", args ("[48, 52, 55]"));
    ASSERT_EQ (marks (1, 1).size(), 4u);
    call ("preview", args ("[62]"));
    auto placed = marks (1, 1);
    ASSERT_EQ (placed.size(), 2u);
    EXPECT_EQ (placed[0]->colorAlpha, 255) << "an opaque symbol of the same number and colour stays";
    EXPECT_EQ (placed[1]->dy, -80);

    select (noteRestAt (1, 1, 256));
    call ("preview", args ("[64]"));
    EXPECT_EQ (marks (1, 1).size(), 3u) << "marks at another place stay";

    // Writing the chord keeps the marks; an empty preview only removes them.
    select (noteRestAt (1, 1, 0));
    call ("apply", args ("[60]"));
    EXPECT_EQ (marks (1, 1).size(), 3u);
    select (noteRestAt (1, 1, 0));
    call ("preview", args ("[]"));
    placed = marks (1, 1);
    ASSERT_EQ (placed.size(), 2u);
    EXPECT_EQ (placed[0]->colorAlpha, 255);
    EXPECT_EQ (placed[1]->position, 256);
    EXPECT_EQ (score->redrawWrites, juce::Array<bool> ({ false, true }));

    // A whole-bar passage previews at the start of its bar, where apply writes.
    selectPassage (2, 1, -1);
    call ("preview", args ("[72, 76]"));
    placed = marks (1, 2);
    ASSERT_EQ (placed.size(), 2u);
    EXPECT_EQ (placed[0]->position, 0);
    EXPECT_EQ (placed[1]->position, 0);
    call ("preview", args ("[]"));
    EXPECT_TRUE (marks (1, 2).empty());
}
} // namespace tessaly_script_test
} // namespace
