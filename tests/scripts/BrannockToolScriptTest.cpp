#include "standin/host/StandinHost.h"
#include "support/ToolScriptHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
namespace brannock_tool_script_test
{
using standin::ScoreModel;

constexpr const char* stickingStyle = "text.staff.technique";

// One note-rest of a fixture: a row token as the drummers' shorthand writes it. The duration in
// ticks; g before it: an acciaccatura at the place of the next note; A: accented; /3 or /6: in a
// tuplet of that number; R: a rest. Graces sit 40 units to the left.
juce::String noteRestJson (const juce::String& token, int position, int voice)
{
    const auto grace = token.startsWith ("g");
    const auto rest = token.containsChar ('R');
    const auto duration = token.retainCharacters ("0123456789/").upToFirstOccurrenceOf ("/", false, false).getIntValue();
    juce::String json ("{\"pos\": " + juce::String (position) + ", \"duration\": " + juce::String (duration)
                       + ", \"voice\": " + juce::String (voice));
    if (! rest)
        json << ", \"notes\": [{\"pitch\": " << (voice == 1 ? 72 : 53) << "}]";
    if (token.containsChar ('A'))
        json << ", \"articulations\": [5]";
    if (grace)
        json << ", \"grace\": \"acciaccatura\", \"dx\": -40";
    if (token.contains ("/3"))
        json << ", \"tuplets\": [[3, 2]]";
    if (token.contains ("/6"))
        json << ", \"tuplets\": [[6, 4]]";
    return json + "}";
}

// The note-rests of a row of tokens laid one after the other from the position.
juce::StringArray rowJson (const juce::String& row, int position, int voice = 1)
{
    juce::StringArray noteRests;
    for (const auto& token : juce::StringArray::fromTokens (row, " ", ""))
    {
        noteRests.add (noteRestJson (token, position, voice));
        if (! token.startsWith ("g"))
            position += token.retainCharacters ("0123456789/").upToFirstOccurrenceOf ("/", false, false).getIntValue();
    }
    return noteRests;
}

// The drum sticking script and the engine, on a score of one 4/4 bar per staff; every staff
// holds the note-rests given for it, and the whole score is selected.
struct BrannockToolScriptTest : ::testing::Test
{
    BrannockToolScriptTest() { host = quill::test::loadToolScripts ({ "BNK" }); }

    void open (const std::vector<juce::StringArray>& staves, int bars = 1)
    {
        juce::StringArray staffJson;
        for (const auto& noteRests : staves)
            staffJson.add ("{\"bars\": [{\"bar\": 1, \"noteRests\": [" + noteRests.joinIntoString (", ") + "]}]}");
        juce::StringArray barJson;
        for (int b = 0; b < bars; ++b)
            barJson.add (b == 0 ? "{\"meter\": \"4/4\"}" : "{}");
        const auto text = "{\"bars\": [" + barJson.joinIntoString (", ") + "], \"staves\": [" + staffJson.joinIntoString (", ")
                          + "], \"selection\": {\"passage\": {\"firstBar\": 1, \"lastBar\": " + juce::String (bars)
                          + ", \"topStaff\": 1, \"bottomStaff\": " + juce::String ((int) staves.size()) + "}}}";
        juce::String error;
        score = host->openScoreText (text, error);
        if (score == nullptr)
            throw std::runtime_error ((error + "\n" + text).toStdString());
    }

    void apply (bool showNames)
    {
        auto* arg = new juce::DynamicObject();
        arg->setProperty ("showRudimentNames", showNames);
        const auto outcome = host->call ("NOX_BrannockTool", "apply", { juce::var (arg) });
        ASSERT_TRUE (outcome.succeeded()) << outcome.error.toString();
    }

    std::vector<std::shared_ptr<ScoreModel::BarObject>> textsOf (int staff, const juce::String& style, int voice = 1)
    {
        std::vector<std::shared_ptr<ScoreModel::BarObject>> result;
        for (auto& o : score->getModel().findBar (staff, 1)->objects)
            if (o->kind == ScoreModel::Kind::text && o->styleId == style && o->voice == voice)
                result.push_back (o);
        return result;
    }

    // The sticking letters of a staff's voice in the bar's order, each checked five spaces down
    // and at its note-rest's Dx.
    juce::String stickings (int staff, int voice = 1)
    {
        juce::StringArray letters;
        for (auto& t : textsOf (staff, stickingStyle, voice))
        {
            EXPECT_EQ (t->dy, -160.0) << t->text;
            letters.add (t->text);
        }
        return letters.joinIntoString (" ");
    }

    juce::StringArray names (int staff)
    {
        juce::StringArray result;
        for (auto& t : textsOf (staff, "text.staff.plain"))
        {
            EXPECT_EQ (t->dy, 256.0);
            EXPECT_TRUE (t->text.startsWith ("\\fArial\\\\s32\\")) << t->text;
            result.add (t->text.fromFirstOccurrenceOf ("\\s32\\", false, false) + "@" + juce::String (t->position));
        }
        return result;
    }

    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
};

// Every row of the catalogue alone on a staff, starting on a beat: the rudiment is recognised,
// named at its first note-rest, and its hands written. The paradiddle-diddle's row cannot be
// told from the double paradiddle's (same durations and accents), which comes first.
TEST_F (BrannockToolScriptTest, EachCatalogueRowIsRecognisedWithItsStickings)
{
    const struct
    {
        const char* row;
        const char* name;
        const char* stickings;
    } rows[] {
        { "32 32 32 32 32 32 32 32", "Single Stroke Roll", "r l r l r l r l" },
        { "64/3 64/3 64/3 128 64/3 64/3 64/3 128", "Single Stroke Four", "r l r l r l r l" },
        { "64/6 64/6 64/6 64/6 64/6 64/6 256", "Single Stroke Seven", "r l r l r l r" },
        { "64A/3 64/3 64/3 64A/3 64/3 64/3 64A/3 64/3 64/3 64A/3 64/3 64/3", "Triple Stroke Roll", "R l l L r r R l l L r r" },
        { "64A 64 64 64 64A 64 64 64", "Single Paradiddle", "R l r r L r l l" },
        { "64A 64 64 64 64 64 64A 64 64 64 64 64", "Double Paradiddle", "R l r l r r L r l r l l" },
        { "64A 64 64 64 64 64 64 64 64A 64 64 64 64 64 64 64", "Triple Paradiddle", "R l r l r l r r L r l r l r l l" },
        { "g128 256 g128 256", "Flam", "r l r l" },
        { "g128 128A 128 128 g128 128A 128 128", "Flam Accent", "r L r l r L r l" },
        { "g128 64A 64 g128 64A 64 g128 64A 64 g128 64A 64", "Flam Tap", "r R r l R r l R r l R r" },
        { "g128 64A 64 64 g128 256", "Flamacue", "r L r l r l" },
        { "g128 64A 64 64 64 g128 64A 64 64 64", "Flam Paradiddle", "r L r l l r L r l l" },
        { "g128 64A 64 64 g128 64A 64 64", "Single Flammed Mill", "r L l r l R r l" },
        { "g128 64A 64 64 64 64 g128 64A 64 64 64 64", "Flam Paradiddle-diddle", "r L r l l r r L r l l r" },
        { "g128 64A 64 g128 64A g128 64A 64 g128 64A", "Pataflafla", "r L r l R l R l r L" },
        { "g128/3 64A/3 64/3 64/3 g128/3 64A/3 64/3 64/3", "Swiss Army Triplet", "r R r r l R r r" },
        { "g128 64A 64A g128 64A g128 64A 64A g128 64A", "Inverted Flam Tap", "r L R l R l R L r L" },
        { "g128 64A 128 128 128 g128 64A 128 128 128", "Flam Drag", "r L r r l r L r r l" },
        { "64A 64 64 64 64 64 64A 64 64 64 64 64", "Double Paradiddle", "R l r l r r L r l r l l" },
    };
    std::vector<juce::StringArray> staves;
    for (const auto& r : rows)
        staves.push_back (rowJson (r.row, 0));
    open (staves);
    apply (true);

    for (int s = 0; s < (int) std::size (rows); ++s)
    {
        SCOPED_TRACE (rows[s].row);
        EXPECT_EQ (stickings (s + 1), rows[s].stickings);
        EXPECT_EQ (names (s + 1), juce::StringArray (juce::String (rows[s].name) + "@0"));
    }
    // A grace note's letter takes the grace's own offset; the others stay at 0.
    for (auto& t : textsOf (8, stickingStyle))
        EXPECT_EQ (t->dx, t->text == "r" ? -40.0 : 0.0) << t->text;
}

// Places where no rudiment starts get alternating hands; a walk goes on after a rudiment with
// the hand after its last stroke, changed once more.
TEST_F (BrannockToolScriptTest, OutsideRudimentsTheHandsAlternate)
{
    const struct
    {
        const char* what;
        juce::StringArray noteRests;
        const char* stickings;
    } cases[] {
        { "a roll on the beat, then a quarter", [] { auto a = rowJson ("32 32 32 32 32 32 32 32", 0); a.addArray (rowJson ("256", 256)); return a; }(),
          "r l r l r l r l l" },
        { "the roll half a beat late", rowJson ("32 32 32 32 32 32 32 32", 128), "r l r l r l r l" },
        { "quarters, the third accented", rowJson ("256 256 256A 256", 0), "r l R l" },
        { "a rest in a paradiddle", rowJson ("64A 64 64R 64 64A 64 64 64", 0), "R l r r L r l l" },
        { "a paradiddle cut short by the bar's end", rowJson ("64A 64 64 64 64A 64 64", 0), "R l r l R l r" },
    };
    std::vector<juce::StringArray> staves;
    for (const auto& c : cases)
        staves.push_back (c.noteRests);
    open (staves);
    apply (false);
    for (int s = 0; s < (int) std::size (cases); ++s)
    {
        EXPECT_EQ (stickings (s + 1), cases[s].stickings) << cases[s].what;
        EXPECT_TRUE (names (s + 1).isEmpty()) << cases[s].what;
    }
}

// A snare in voice 1 and a kick in voice 2: each voice is walked on its own and keeps its
// letters where the other voice has one at the same place; applying again changes nothing.
TEST_F (BrannockToolScriptTest, VoicesKeepTheirOwnStickingsAndReapplyingAddsNone)
{
    auto drums = rowJson ("64A 64 64 64 64A 64 64 64", 0, 1);
    drums.addArray (rowJson ("256 256 256 256", 0, 2));
    open ({ drums });
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE (run);
        apply (run == 1);
        EXPECT_EQ (stickings (1, 1), "R l r r L r l l");
        EXPECT_EQ (stickings (1, 2), "r l r l");
    }
    EXPECT_EQ (names (1), juce::StringArray ("Single Paradiddle@0"));
    EXPECT_EQ (score->redrawWrites, juce::Array<bool> ({ true, true }));
}
TEST_F (BrannockToolScriptTest, AMissingOptionEndsThePluginWritingNothing)
{
    open ({ rowJson ("256 256 256 256", 0) });
    const auto outcome = host->call ("NOX_BrannockTool", "apply", { juce::var (new juce::DynamicObject()) });
    EXPECT_EQ (outcome.status, standin::CallOutcome::Status::exited);
    EXPECT_EQ (host->getRecords().messageBoxes, juce::StringArray ("An error occured. Argument 'showRudimentNames' could not be found."));
    EXPECT_EQ (stickings (1), "");
    EXPECT_TRUE (score->redrawWrites.isEmpty());
}
} // namespace brannock_tool_script_test
} // namespace
