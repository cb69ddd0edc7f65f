/*
 * Drives the NOX_Quorrel script over small scores in a simulated host and checks the notes, lines,
 * texts and commands it leaves behind. A typical glissando test opens a score from a list of Nr,
 * selects the two end notes, calls apply with a few overrides of the default options, and reads
 * the result straight from the model. The host is set up once per test, but open may be called
 * again in a loop to start from an untouched score. Since open replaces score, objects taken from
 * the earlier one must not be used afterwards.
 */
#include "engine/state/EngineInstall.h"
#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "standin/host/StandinHost.h"
#include "standin/score/NoteSpelling.h"
#include "standin/score/SimulatedSelection.h"
#include "support/FakeActionSender.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
namespace quorrel_script_test
{
using standin::ScoreModel;
using Object = std::shared_ptr<ScoreModel::BarObject>;

// A note-rest of the description: staff, bar, position, duration, pitches, voice.
struct Nr
{
    // Positions and durations count 256 to a quarter note, so a 4/4 bar is 1024 long; staves and
    // bars count from 1. The tests fill the fields by order, so { 1, 1, 512, 128, {}, 2 } is staff
    // 1, bar 1, position 512, an eighth, no pitches and voice 2. A new field belongs at the end.
    int staff = 1, bar = 1, pos = 0, duration = 256;
    // Empty for a rest; several pitches make a chord.
    std::vector<int> pitches;
    int voice = 1;
    // With 0 the note is shown on its own staff; with 2 a note of staff 1 is shown on staff 2.
    int crossStaff = 0;
    std::vector<int> diatonicPitches; // the spelling, one per pitch; the spelling with sharps when empty
};

// The harp script and the engine installed as setup mode does, and a stand-in host that has
// loaded them. Each test opens its own small score.
struct QuorrelScriptTest : ::testing::Test
{
    // Installing comes before the host is made and loads its plugins, because the host reads the
    // scripts from the kit root. The sender, registry and product manager serve the installation
    // alone and may go when the constructor ends. A plugin that does not load is recorded as a
    // failure, one per problem, but the constructor still finishes.
    QuorrelScriptTest()
    {
        quill::test::FakeActionSender sender;
        ProductRegistry registry;
        ProductMgr products (sender, registry);
        products.installPlgFilesForProducts ({ "QWL" });
        engine::installEnginePlgFileBeside (KitPaths::getKitRoot().getChildFile ("App/Noxara.app"));
        host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot(), 20240800, false });
        for (const auto& p : host->loadPlugins())
            ADD_FAILURE() << p.toString();
    }

    // Two staves (treble, bass) of `bars` 4/4 bars; `extraStaff1` is JSON for staff 1's
    // bar list entries beyond the note-rests (texts, lines).
    void open (const std::vector<Nr>& noteRests, int bars = 2, const juce::String& staff1Extras = {},
               const juce::String& staffKeys = {})
    {
        // The meter is given for bar 1 and carries on: two bars become {"meter": "4/4"}, {}.
        juce::String barList;
        for (int b = 1; b <= bars; ++b)
            barList << (b == 1 ? "{\"meter\": \"4/4\"}" : ", {}");

        // Builds the JSON of one staff. Both staves get the same keys, but the extras go to bar 1
        // of staff 1.
        auto staffJson = [&] (int staff) {
            juce::String json = "{\"clef\": \"" + juce::String (staff == 1 ? "clef.treble" : "clef.bass") + "\"";
            if (staffKeys.isNotEmpty())
                json << ", \"keys\": " << staffKeys;
            json << ", \"bars\": [";
            // The comma depends on whether a bar was written before, not on the bar number, since
            // empty bars are skipped and the first entry may be bar 2 or later.
            bool firstBar = true;
            for (int b = 1; b <= bars; ++b)
            {
                juce::StringArray items;
                for (const auto& nr : noteRests)
                    if (nr.staff == staff && nr.bar == b)
                    {
                        juce::StringArray notes;
                        // A pitch without a partner in diatonicPitches is sent without a spelling,
                        // so the list may be shorter than the pitches.
                        for (size_t n = 0; n < nr.pitches.size(); ++n)
                            notes.add ("{\"pitch\": " + juce::String (nr.pitches[n])
                                       + (n < nr.diatonicPitches.size() ? ", \"diatonicPitch\": " + juce::String (nr.diatonicPitches[n]) : juce::String())
                                       + "}");
                        items.add ("{\"pos\": " + juce::String (nr.pos) + ", \"duration\": " + juce::String (nr.duration)
                                   + ", \"voice\": " + juce::String (nr.voice) + ", \"crossStaff\": " + juce::String (nr.crossStaff)
                                   + ", \"notes\": [" + notes.joinIntoString (", ") + "]}");
                    }
                const auto extras = staff == 1 && b == 1 ? staff1Extras : juce::String();
                // A bar with neither notes nor extras gets no entry. The extras count on their
                // own, so a text or line is kept even if bar 1 has no notes.
                if (items.isEmpty() && extras.isEmpty())
                    continue;
                json << (firstBar ? "" : ", ") << "{\"bar\": " << b << ", \"noteRests\": [" << items.joinIntoString (", ") << "]"
                     << (extras.isEmpty() ? "" : ", " + extras) << "}";
                firstBar = false;
            }
            return json + "]}";
        };

        juce::String error;
        // The score is assembled before the old one is replaced. Text that fails to open throws,
        // which ends the test rather than letting it go on with a null score.
        score = host->openScoreText ("{\"bars\": [" + barList + "], \"staves\": [" + staffJson (1) + ", " + staffJson (2) + "]}", error);
        if (score == nullptr)
            throw std::runtime_error (error.toStdString());
    }

    ScoreModel& model() { return score->getModel(); }

    // Gives null when nothing matches, so a test must check the result before using it where
    // absence is possible. The kind is compared because texts and lines lie in the same object
    // list as the notes. Without a voice it looks in voice 1, so null there says nothing about the
    // other voices.
    Object noteRestAt (int staff, int bar, int pos, int voice = 1)
    {
        for (auto& o : model().findBar (staff, bar)->objects)
            if (o->kind == ScoreModel::Kind::noteRest && o->position == pos && o->voice == voice)
                return o;
        return {};
    }

    // Selects the note-rests one by one, as a user's multiple selection.
    void select (const std::vector<Object>& objects)
    {
        // A passage and single selected objects are two separate states of the model, so both are
        // cleared before the new objects are marked. The objects must not be null.
        standin::SimulatedSelection::clear (model());
        for (auto& o : objects)
            o->selected = true;
    }

    // Voice 0 takes objects of any voice, which suits texts and lines. The order is that of the
    // bar's object list, not necessarily that of the positions.
    std::vector<Object> objectsOf (int staff, int bar, ScoreModel::Kind kind, int voice = 0)
    {
        std::vector<Object> found;
        for (auto& o : model().findBar (staff, bar)->objects)
            if (o->kind == kind && (voice == 0 || o->voice == voice))
                found.push_back (o);
        return found;
    }

    // The plain "~N" texts of a bar with their positions, "pos:text".
    juce::StringArray commandTexts (int staff, int bar)
    {
        // The script writes a font and size in front of the command, so the prefix is tested on
        // the plain text. The order is again that of the object list; tests that compare with a
        // fixed list sort first.
        juce::StringArray found;
        for (auto& o : objectsOf (staff, bar, ScoreModel::Kind::text))
            if (ScoreModel::plainText (o->text).startsWith ("~N"))
                found.add (juce::String (o->position) + ":" + ScoreModel::plainText (o->text));
        return found;
    }

    std::vector<Object> linesOf (int staff, int bar, const juce::String& style)
    {
        std::vector<Object> found;
        for (auto& o : objectsOf (staff, bar, ScoreModel::Kind::line))
            if (o->styleId == style)
                found.push_back (o);
        return found;
    }

    // Overrides are set last and so replace the defaults. The var takes the reference-counted
    // object at once and releases it when the last copy goes. The options are strings except
    // nonWrittenAddBeams, which is a real bool. By default the run is written out with a slur, a
    // straight line and playback texts, and without the gliss. word.
    static juce::var arg (std::initializer_list<std::pair<const char*, juce::var>> overrides)
    {
        auto* object = new juce::DynamicObject();
        juce::var result (object);
        object->setProperty ("pedaling", "-------");
        object->setProperty ("spell", "1");
        object->setProperty ("writeGlissWord", "0");
        object->setProperty ("beams", "Beams4");
        object->setProperty ("slur", "1");
        object->setProperty ("lineType", "Straight");
        object->setProperty ("writePlayback", "1");
        object->setProperty ("noSpellKeepNoteHead", "0");
        object->setProperty ("noSpellFirstNoteBeams", "0");
        object->setProperty ("nonWrittenAddBeams", true);
        for (const auto& [name, value] : overrides)
            object->setProperty (name, value);
        return result;
    }

    // A void argument means a call with no argument at all, not a call with an empty one. A failed
    // call is recorded here, so tests of expected errors go to the host directly.
    standin::CallOutcome call (const juce::String& method, const juce::var& argument)
    {
        auto outcome = argument.isVoid() ? host->call ("NOX_Quorrel", method) : host->call ("NOX_Quorrel", method, { argument });
        EXPECT_TRUE (outcome.succeeded()) << method << ": " << outcome.error.toString();
        return outcome;
    }

    standin::CallOutcome apply (std::initializer_list<std::pair<const char*, juce::var>> overrides = {})
    {
        return call ("apply", arg (overrides));
    }

    const juce::StringArray& commands() { return host->getDesk().commands; }

    // The note-rest must not be null. A rest gives an empty list.
    static std::vector<int> pitchesOf (const Object& nr)
    {
        std::vector<int> pitches;
        for (auto& n : nr->notes)
            pitches.push_back (n->pitch);
        return pitches;
    }

    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
};

// --- pedal diagram and key payload ---

TEST_F (QuorrelScriptTest, DiagramIsWrittenAtTheSelectionAndReplacedOnASecondInsert)
{
    // A pedal string has one sign per pedal, and the diagram one letter per sign: - gives M, b
    // gives L and # gives N, with an O after the third. So --bb--b becomes MMLOLMML.
    open ({ { 1, 1, 256, 256, { 60 } } });
    auto diagram = [this] (const char* pedaling) {
        auto* object = new juce::DynamicObject();
        object->setProperty ("pedaling", pedaling);
        call ("insertDiagram", juce::var (object));
    };
    // The whole of bar 1: the diagram goes to the first selected object in it.
    model().selection = { true, 1, 1, 1, 1, -1, 1024, { 1 } };
    diagram ("--bb--b");
    EXPECT_EQ (objectsOf (1, 1, ScoreModel::Kind::text)[0]->text, "\\fOpus Text Std\\MMLOLMML");
    diagram ("##--##-");

    const auto texts = objectsOf (1, 1, ScoreModel::Kind::text);
    ASSERT_EQ (texts.size(), 1u);
    EXPECT_EQ (texts[0]->text, "\\fOpus Text Std\\NNMOMNNM");
    EXPECT_EQ (texts[0]->styleId, "text.staff.technique");
    // The passage starts at -1, yet the text lies at 256, the position of the one note in the bar.
    EXPECT_EQ (texts[0]->position, 256);
    EXPECT_EQ (texts[0]->dy, -256);

    // Only the selection is cleaned: with nothing selected nothing is written or removed.
    standin::SimulatedSelection::clear (model());
    diagram ("-------");
    ASSERT_EQ (objectsOf (1, 1, ScoreModel::Kind::text).size(), 1u);
    EXPECT_EQ (objectsOf (1, 1, ScoreModel::Kind::text)[0]->text, "\\fOpus Text Std\\NNMOMNNM");

    // The earlier diagram selected with the note: replaced at the note.
    texts[0]->selected = true;
    // Both are marked as single objects, so the old text falls within the selection and is
    // removed, while the note gives the position of the new one.
    noteRestAt (1, 1, 256)->selected = true;
    diagram ("--bb--b");
    ASSERT_EQ (objectsOf (1, 1, ScoreModel::Kind::text).size(), 1u);
    EXPECT_EQ (objectsOf (1, 1, ScoreModel::Kind::text)[0]->text, "\\fOpus Text Std\\MMLOLMML");
}

TEST_F (QuorrelScriptTest, DiagramPlacementForPassagesAndMultipleSelections)
{
    open ({ { 1, 5, 512, 256, { 60 } }, { 2, 3, 0, 256, { 48 } } }, 5);
    auto insert = [this] {
        auto* object = new juce::DynamicObject();
        object->setProperty ("pedaling", "-------");
        call ("insertDiagram", juce::var (object));
    };

    // A passage over both staves: its bottom staff, its first bar, its start.
    standin::SimulatedSelection::clear (model());
    // The values are first bar 2, last bar 4, top staff 1, bottom staff 2, start 128 and end 1024.
    model().selection = { true, 2, 4, 1, 2, 128, 1024, { 1, 2 } };
    insert();
    auto placed = objectsOf (2, 2, ScoreModel::Kind::text);
    ASSERT_EQ (placed.size(), 1u);
    EXPECT_EQ (placed[0]->position, 128);

    // Staff 1 bar 5 and staff 2 bar 3 selected: bar 3 of staff 2, at its selected note.
    select ({ noteRestAt (1, 5, 512), noteRestAt (2, 3, 0) });
    insert();
    ASSERT_EQ (objectsOf (2, 3, ScoreModel::Kind::text).size(), 1u);

    // The largest staff and the smallest bar come from different objects, so no selected
    // object lies there: the text goes to the start of that bar instead of position -1.
    model().findBar (2, 3)->objects.clear();
    // The lambda sets the fields by name and gives a note-rest without notes, enough to be
    // selected. This one has the larger staff, 2, and the next has the smaller bar, 4; staff 2 has
    // nothing in bar 4.
    auto late = model().addObject (2, 5, [] { ScoreModel::BarObject nr; nr.kind = ScoreModel::Kind::noteRest; nr.position = 768; nr.duration = 256; return nr; }());
    auto early = model().addObject (1, 4, [] { ScoreModel::BarObject nr; nr.kind = ScoreModel::Kind::noteRest; nr.position = 256; nr.duration = 256; return nr; }());
    select ({ late, early });
    insert();
    placed = objectsOf (2, 4, ScoreModel::Kind::text);
    ASSERT_EQ (placed.size(), 1u);
    EXPECT_EQ (placed[0]->position, 0);
}

TEST_F (QuorrelScriptTest, KeyPayloadNamesTheKeyAtTheSelection)
{
    // Four sharps in major give E major, and one flat, written as -1, in minor gives D minor. The
    // second key starts at bar 2, so a script that read the first key for both bars would fail.
    open ({ { 1, 1, 0, 256, { 64 } }, { 1, 2, 0, 256, { 64 } } }, 2, {},
          R"([{"bar": 1, "pos": 0, "sharps": 4}, {"bar": 2, "pos": 0, "sharps": -1, "major": false}])");
    const std::pair<int, const char*> cases[] {
        { 1, R"({"name":"E major","isMajor":1})" },
        { 2, R"({"name":"D minor","isMajor":0})" },
    };
    for (const auto& [bar, payload] : cases)
    {
        select ({ noteRestAt (1, bar, 0) });
        EXPECT_EQ (call ("utils_EncodeKeySignature", {}).result.toString(), payload) << bar;
    }
    // A whole-bar passage starts at -1 and still reads the bar's key.
    model().selection = { true, 1, 1, 1, 1, -1, 1024, { 1 } };
    EXPECT_EQ (call ("utils_EncodeKeySignature", {}).result.toString(), cases[0].second);
    standin::SimulatedSelection::clear (model());
    // Without a selection the result is void, not an empty string.
    EXPECT_TRUE (call ("utils_EncodeKeySignature", {}).result.isVoid());

    // The menu entry without a selection hands the application an empty payload.
    KitPaths::getTempDirectory().createDirectory();
    call ("Run", {});
    // The payload follows the bar sign, so here the line ends right after it.
    EXPECT_EQ (quill::test::readBytes (KitPaths::getTempDirectory().getChildFile ("hostOutbox.txt")), "H1:QWL.USER_TRIGGER|\n");
}

// --- the glissando ---

TEST_F (QuorrelScriptTest, WrittenOutRunFromC4ToC5)
{
    open ({ { 1, 1, 0, 256, { 60 } }, { 1, 1, 512, 256, { 72 } } });
    select ({ noteRestAt (1, 1, 0), noteRestAt (1, 1, 512) });
    // Playback is off, so the bar holds no command texts that could mix with the written notes and
    // lines.
    apply ({ { "writePlayback", "0" } });

    // With all pedals natural the run climbs the white keys. Eight notes of 16 ticks lie at 0 to
    // 112, far ahead of the last note at 512.
    const int expected[] { 60, 62, 64, 65, 67, 69, 71, 72 };
    for (int i = 0; i < 8; ++i)
    {
        auto nr = noteRestAt (1, 1, i * 16);
        ASSERT_NE (nr, nullptr) << i;
        EXPECT_EQ (nr->duration, 16);
        ASSERT_EQ (pitchesOf (nr), std::vector<int> { expected[i] }) << i;
        // The eighth note repeats the pitch of the last note, so it is hidden; the player reads C5
        // at 512. The last shown note is therefore B4 at 96, and the line runs 512 - 96 = 416
        // ticks.
        EXPECT_EQ (nr->notes[0]->hidden, i == 7) << i;
        EXPECT_EQ (nr->passes[0], i == 0) << i;
        EXPECT_EQ (nr->beam, i == 0 ? 0 : 3) << i;
        EXPECT_TRUE (nr->flipped) << i; // low notes: stems turned down
    }
    EXPECT_EQ (noteRestAt (1, 1, 112)->beamCommand, "end_beam");

    const auto lines = linesOf (1, 1, "line.staff.plain");
    ASSERT_EQ (lines.size(), 1u);
    EXPECT_EQ (lines[0]->position, 96); // from B4, the last one shown
    EXPECT_EQ (lines[0]->duration, 416);
    EXPECT_EQ (lines[0]->dx, 48);
    EXPECT_EQ (lines[0]->dy, 0);
    // Vertical offsets count 32 to a staff space. B4 is the middle line of the treble staff, hence
    // 0 at the start, and C5 is one step higher, half a space, hence 16.
    EXPECT_EQ (lines[0]->rhDy, 16);
    EXPECT_EQ (lines[0]->magneticLayout, "SuppressDodge");
    const auto slurs = linesOf (1, 1, "line.staff.slur.up");
    ASSERT_EQ (slurs.size(), 1u);
    EXPECT_EQ (slurs[0]->position, 0);
    EXPECT_EQ (slurs[0]->duration, 512);
    EXPECT_EQ (slurs[0]->magneticLayout, "DefaultDodge");

    EXPECT_EQ (commands(), juce::StringArray ({ "end_beam", "flip", "reset_note_spacing" }));
    // Redraw is switched off once and on again at the end; a missing true would leave the score
    // without redraw.
    EXPECT_EQ (score->redrawWrites, juce::Array<bool> ({ false, true }));
}

TEST_F (QuorrelScriptTest, RunStepFollowsTheBeamsAndFallsBackWhenItDoesNotFit)
{
    // Three, four and five beams give notes of 32, 16 and 8 ticks. Two beams would mean 64, and
    // eight such notes would take up the whole 512 ticks to the last note, so the step falls back
    // to 16. Beams7 gives 16 too.
    const std::pair<const char*, int> cases[] { { "Beams2", 16 }, { "Beams3", 32 }, { "Beams4", 16 }, { "Beams5", 8 }, { "Beams7", 16 } };
    for (const auto& [beams, step] : cases)
    {
        open ({ { 1, 1, 0, 256, { 60 } }, { 1, 1, 512, 256, { 72 } } });
        select ({ noteRestAt (1, 1, 0), noteRestAt (1, 1, 512) });
        apply ({ { "beams", beams }, { "writePlayback", "0" } });
        ASSERT_NE (noteRestAt (1, 1, 0), nullptr) << beams;
        EXPECT_EQ (noteRestAt (1, 1, 0)->duration, step) << beams;
        // The eighth note of the run lies seven steps after the first.
        EXPECT_NE (noteRestAt (1, 1, 7 * step), nullptr) << beams;
    }
}

TEST_F (QuorrelScriptTest, NotWrittenOutWithAndWithoutAddBeams)
{
    // With added beams the first note is cut to 16 ticks and hidden notes follow it, so it carries
    // the beams of a run that is not seen. Without them it keeps its 256 ticks and no note is
    // added.
    for (const bool addBeams : { true, false })
    {
        open ({ { 1, 1, 0, 256, { 60 } }, { 1, 1, 512, 256, { 72 } } });
        select ({ noteRestAt (1, 1, 0), noteRestAt (1, 1, 512) });
        apply ({ { "spell", "0" }, { "nonWrittenAddBeams", addBeams }, { "writePlayback", "0" } });

        EXPECT_EQ (noteRestAt (1, 1, 0)->duration, addBeams ? 16 : 256);
        const auto hidden = noteRestAt (1, 1, 16);
        if (addBeams)
        {
            ASSERT_NE (hidden, nullptr);
            EXPECT_EQ (pitchesOf (hidden), std::vector<int> { 62 });
            EXPECT_TRUE (hidden->notes[0]->hidden);
        }
        else
            EXPECT_EQ (hidden, nullptr);
        const auto lines = linesOf (1, 1, "line.staff.plain");
        ASSERT_EQ (lines.size(), 1u) << addBeams;
        // No note of a run is shown in either case, so the line starts at the first note and spans
        // the full 512 ticks.
        EXPECT_EQ (lines[0]->position, 0) << addBeams;
        EXPECT_EQ (lines[0]->duration, 512) << addBeams;
    }
}

TEST_F (QuorrelScriptTest, DescendingRunAndAShortLastNoteMovedTowardIt)
{
    // High notes have their stems down already, so nothing is flipped and the short last
    // note moves three spaces down; the beam runs on to it.
    open ({ { 1, 1, 0, 256, { 84 } }, { 1, 1, 512, 128, { 72 } } });
    select ({ noteRestAt (1, 1, 0), noteRestAt (1, 1, 512) });
    apply ({ { "writePlayback", "0" } });

    // The run goes down by white keys from 84: 83 at 16, and 74 as the seventh note at 96.
    EXPECT_EQ (pitchesOf (noteRestAt (1, 1, 16)), std::vector<int> { 83 });
    EXPECT_EQ (pitchesOf (noteRestAt (1, 1, 96)), std::vector<int> { 74 });
    // Three spaces of 32 units, downwards.
    EXPECT_EQ (noteRestAt (1, 1, 512)->dy, -96);
    EXPECT_FALSE (noteRestAt (1, 1, 16)->flipped);
    // The last note is an eighth and has a beam itself, so the end of the beam moves from the
    // hidden eighth note of the run at 112 to the last note.
    EXPECT_EQ (noteRestAt (1, 1, 112)->beamCommand, "");
    EXPECT_EQ (noteRestAt (1, 1, 512)->beamCommand, "end_beam");
    EXPECT_FALSE (commands().contains ("flip"));
}

TEST_F (QuorrelScriptTest, FirstChordShapesTheLastOneWithThePedalling)
{
    open ({ { 1, 1, 0, 256, { 60, 64, 67 } }, { 1, 1, 512, 256, { 72 } } });
    select ({ noteRestAt (1, 1, 0), noteRestAt (1, 1, 512) });
    apply ({ { "pedaling", "----#--" }, { "writePlayback", "0" } });

    const auto last = noteRestAt (1, 1, 512);
    // The last note is the top of the new chord. The first chord is built in thirds, so A and F
    // are added below C5, and the fifth pedal sign, for F, raises F from 65 to 66.
    ASSERT_EQ (pitchesOf (last), (std::vector<int> { 66, 69, 72 })); // F sharp, A, C
    EXPECT_EQ (last->notes[0]->diatonicPitch, 38);
    EXPECT_EQ (standin::NoteSpelling::accidental (*last->notes[0]), 1);
    EXPECT_EQ (last->notes[0]->accidentalStyle, 2); // cautionary
    EXPECT_EQ (last->notes[1]->accidentalStyle, 0);
    // One line per pair of notes.
    EXPECT_EQ (linesOf (1, 1, "line.staff.plain").size(), 3u);
}

TEST_F (QuorrelScriptTest, APedalIsFoundByTheLetterOfASharpOrFlatNote)
{
    // Pedals in the order D C B E F G A. The first note's own accidental must not choose
    // the pedal: read by its whole name, every note would fall on the D pedal.
    struct Case
    {
        const char* what;
        int pitch, diatonic;
        // In b---#-- the first sign is the D pedal and the fifth the F pedal.
        const char* pedaling;
        int pitchAfter, accidentalStyle; // 2: cautionary
    };
    const Case cases[] {
        { "F sharp, F pedal sharp, D pedal flat", 66, 38, "b---#--", 66, 2 },
        { "B flat, B pedal flat, D pedal sharp", 70, 41, "#-b----", 70, 2 },
        { "F sharp, F pedal natural, D pedal sharp", 66, 38, "#------", 66, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The spelling is the last field of Nr, so it is set by name instead of filling the fields
        // before it. The last note is left to the default spelling.
        Nr first { 1, 1, 0, 256, { c.pitch } };
        first.diatonicPitches = { c.diatonic };
        open ({ first, { 1, 1, 512, 256, { 84 } } });
        // Checks the setup: a name of three characters has an accidental between letter and
        // octave. With a natural note the case would pass without testing anything.
        ASSERT_EQ (standin::NoteSpelling::name (*noteRestAt (1, 1, 0)->notes[0]).length(), 3);
        select ({ noteRestAt (1, 1, 0), noteRestAt (1, 1, 512) });
        apply ({ { "pedaling", c.pedaling }, { "writePlayback", "0" } });

        const auto chord = noteRestAt (1, 1, 0);
        ASSERT_NE (chord, nullptr);
        ASSERT_EQ (chord->notes.size(), 1u);
        // In the third case the F pedal is natural, yet the first note keeps its 66; what changes
        // is that it gets no cautionary accidental.
        EXPECT_EQ (chord->notes[0]->pitch, c.pitchAfter);
        EXPECT_EQ (chord->notes[0]->diatonicPitch, c.diatonic);
        EXPECT_EQ (chord->notes[0]->accidentalStyle, c.accidentalStyle);
    }
}

TEST_F (QuorrelScriptTest, RestsBeforeAShortLastNoteAreSubBeamedAndHidden)
{
    // The rests lie in the other voice, which the clean-up keeps.
    open ({ { 1, 1, 0, 256, { 60 } }, { 1, 1, 256, 256, {}, 2 }, { 1, 1, 512, 128, {}, 2 }, { 1, 1, 768, 128, { 72 } } });
    select ({ noteRestAt (1, 1, 0), noteRestAt (1, 1, 768) });
    apply ({ { "writePlayback", "0" } });

    // Voice 2 has to be named here, as the search looks in voice 1 by default.
    const auto first = noteRestAt (1, 1, 256, 2), second = noteRestAt (1, 1, 512, 2);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    // The first rest opens the sub-beam and the second carries it on to the last note, an eighth.
    // Both are hidden, so the beam passes over an empty space.
    EXPECT_EQ (first->beamCommand, "start_sub_beam");
    EXPECT_EQ (second->beam, 3);
    EXPECT_TRUE (first->hidden);
    EXPECT_TRUE (second->hidden);
}

TEST_F (QuorrelScriptTest, CrossStaffLastNoteIsMovedAndTheGlissandoCrosses)
{
    // The last note belongs to staff 1 but is shown on staff 2.
    open ({ { 1, 1, 0, 256, { 60 } }, { 1, 2, 0, 256, { 48 }, 1, 2 } });
    select ({ noteRestAt (1, 1, 0), noteRestAt (1, 2, 0) });
    apply ({ { "writePlayback", "0" } });

    // The note must be gone from staff 1 as well as present on staff 2, or it would stand there
    // twice.
    EXPECT_EQ (noteRestAt (1, 2, 0), nullptr);
    const auto moved = noteRestAt (2, 2, 0);
    ASSERT_NE (moved, nullptr);
    EXPECT_EQ (pitchesOf (moved), std::vector<int> { 48 });
    const auto slurs = linesOf (1, 1, "line.staff.slur.up");
    ASSERT_EQ (slurs.size(), 1u);
    // From bar 1 to the start of bar 2 is 1024 ticks, and the slur is one tick longer than that.
    EXPECT_EQ (slurs[0]->duration, 1025);
    EXPECT_EQ (slurs[0]->rhDx, 32);
    EXPECT_EQ (model().findStaff (1)->spaceResets, juce::StringArray ({ "true,true,1,2" }));
    EXPECT_EQ (model().findStaff (2)->spaceResets, juce::StringArray ({ "true,true,1,2" }));
    EXPECT_TRUE (commands().contains ("move_staff_up_a_lot"));
    // Bass C3 lies one step below the bass clef's middle line; staff 2 is 7 + 3.5 spaces lower.
    const auto lines = linesOf (1, 1, "line.staff.plain");
    ASSERT_EQ (lines.size(), 1u);
    // The end lies 10.5 spaces lower, 10.5 x 32 = 336, and one step, 16, below the middle line of
    // staff 2.
    EXPECT_EQ (lines[0]->rhDy, -336 - 16);
}

TEST_F (QuorrelScriptTest, KeepHeadShowsAHalfNoteOverTheShortenedFirstNote)
{
    open ({ { 1, 1, 0, 512, { 60 } }, { 1, 1, 512, 128, {}, 3 }, { 1, 2, 0, 256, { 72 } } });
    // The first note is a half note with a rest after it in voice 3; the last note is in the next
    // bar.
    select ({ noteRestAt (1, 1, 0), noteRestAt (1, 2, 0) });
    apply ({ { "spell", "0" }, { "noSpellKeepNoteHead", "1" }, { "writePlayback", "0" } });

    const auto first = noteRestAt (1, 1, 0);
    ASSERT_NE (first, nullptr);
    // The note in voice 1 is cut to 16 ticks for the beams. A second note of the same pitch in
    // voice 3 keeps the 512 ticks, so the reader still sees a half note.
    EXPECT_EQ (first->duration, 16);
    EXPECT_EQ (first->notes[0]->noteStyle, 7);
    const auto half = noteRestAt (1, 1, 0, 3);
    ASSERT_NE (half, nullptr);
    EXPECT_EQ (half->duration, 512);
    EXPECT_EQ (pitchesOf (half), std::vector<int> { 60 });
    EXPECT_EQ (half->notes[0]->noteStyle, 8);
    // The rest was in voice 3 from the start. It is hidden so that it does not show after the
    // added half note.
    EXPECT_TRUE (noteRestAt (1, 1, 512, 3)->hidden);
}

TEST_F (QuorrelScriptTest, TheOtherVoiceBetweenTheEndsSurvives)
{
    open ({ { 1, 1, 0, 256, { 60 } }, { 1, 1, 256, 256, { 55 }, 2 }, { 1, 1, 256, 256, { 67 } }, { 1, 2, 0, 256, { 72 } } });
    select ({ noteRestAt (1, 1, 0), noteRestAt (1, 2, 0) });
    apply ({ { "writePlayback", "0" } });

    // Two notes share position 256. The 67 in voice 1, the voice of the glissando, is cleared,
    // while the 55 in voice 2 stays.
    EXPECT_EQ (noteRestAt (1, 1, 256), nullptr);
    ASSERT_NE (noteRestAt (1, 1, 256, 2), nullptr);
    EXPECT_EQ (pitchesOf (noteRestAt (1, 1, 256, 2)), std::vector<int> { 55 });
}

TEST_F (QuorrelScriptTest, ApplyingTwiceLeavesOneSet)
{
    // Across the bar line, so the playback texts lie in both bars.
    open ({ { 1, 1, 512, 256, { 60 } }, { 1, 2, 512, 256, { 72 } } }, 2, R"("texts": [{"pos": 0, "text": "mf", "style": "text.staff.expression"}])");
    select ({ noteRestAt (1, 1, 512), noteRestAt (1, 2, 512) });
    apply ({ { "writeGlissWord", "1" } });
    const auto bar1 = commandTexts (1, 1), bar2 = commandTexts (1, 2);
    // Guards the comparison below, which would also hold if neither run had written a text in bar
    // 2.
    EXPECT_FALSE (bar2.isEmpty());
    // The notes are looked up again, because the first run may have put new objects in place of
    // those selected before.
    select ({ noteRestAt (1, 1, 512), noteRestAt (1, 2, 512) });
    apply ({ { "writeGlissWord", "1" } });

    EXPECT_EQ (commandTexts (1, 1), bar1);
    EXPECT_EQ (commandTexts (1, 2), bar2);
    EXPECT_EQ (linesOf (1, 1, "line.staff.plain").size(), 1u);
    EXPECT_EQ (linesOf (1, 1, "line.staff.slur.up").size(), 1u);
    // Counted by hand because the bar also holds the mf and the playback commands, so the number
    // of texts alone would not tell a doubled word.
    int words = 0;
    for (auto& t : objectsOf (1, 1, ScoreModel::Kind::text))
        words += t->text == "gliss." ? 1 : 0;
    EXPECT_EQ (words, 1);
}

TEST_F (QuorrelScriptTest, FirstNoteLongerThanTheGlissandoLeavesTheScoreAlone)
{
    // The first note lasts until 1024, but the glissando would have to end at 512. The last note
    // is also shown on staff 2, which would move it if the script went ahead.
    open ({ { 1, 1, 0, 1024, { 60 } }, { 1, 1, 512, 256, { 64 }, 2, 2 } });
    select ({ noteRestAt (1, 1, 0), noteRestAt (1, 1, 512, 2) });
    // An unchanged revision shows that the model was not written to at all, which no look at
    // single notes could prove.
    const auto before = model().revision;
    const auto outcome = apply();
    EXPECT_EQ (model().revision, before);
    EXPECT_NE (noteRestAt (1, 1, 512, 2), nullptr); // still on its own staff
    EXPECT_EQ (outcome.result, juce::var (1));
    EXPECT_EQ (score->redrawWrites, juce::Array<bool> ({ false, true }));

    // Nothing but rests selected: nothing either.
    open ({ { 1, 1, 0, 256, {} }, { 1, 1, 256, 256, {} } });
    // Two rests leave no end notes, so the call must still succeed and write no line.
    select ({ noteRestAt (1, 1, 0), noteRestAt (1, 1, 256) });
    apply();
    EXPECT_TRUE (linesOf (1, 1, "line.staff.plain").empty());
}

TEST_F (QuorrelScriptTest, MissingMemberEndsThePluginWithRedrawUntouched)
{
    open ({ { 1, 1, 0, 256, { 60 } }, { 1, 1, 512, 256, { 72 } } });
    // The empty braces mean no overrides. The var shares its object, so removing the member
    // through getDynamicObject changes the argument that is passed on.
    auto incomplete = arg ({});
    incomplete.getDynamicObject()->removeProperty ("beams");
    const auto outcome = host->call ("NOX_Quorrel", "apply", { incomplete });
    EXPECT_EQ (outcome.status, standin::CallOutcome::Status::exited);
    EXPECT_EQ (host->getRecords().messageBoxes, juce::StringArray ("An error occured. Argument 'beams' could not be found."));
    // The script ends before it switches redraw off. If it did so first, the error would leave
    // redraw off for good.
    EXPECT_TRUE (score->redrawWrites.isEmpty());
}

// --- playback ---

struct PlaybackCase
{
    const char* name;
    const char* marks; // staff 1 bar 1 texts and lines, as description JSON
    // Velocities expected for the two end notes.
    int firstVelocity, lastVelocity;
    // One for each inner step between the ends, so three in these cases.
    std::vector<int> innerVelocities;
};

TEST_F (QuorrelScriptTest, PlaybackVelocitiesFollowTheDynamics)
{
    // Without a dynamic the velocity is 64; p gives 32, mf 80 and f 96. A hairpin that ends before
    // the first note at 128 moves it by 16, so p and a crescendo give 48, and two diminuendos 64 -
    // 32 = 32. With fff the crescendo stops at 127. A p in the plain text style does not count as
    // a dynamic.
    const auto mf = R"("texts": [{"pos": 0, "text": "mf", "style": "text.staff.expression"}])";
    // The f at 600 lies before the last note at 640 and after the inner notes, so the ends are 32
    // and 96. The inner steps divide the difference of 64 into four: 48, 64 and 80.
    const auto pToF = R"("texts": [{"pos": 0, "text": "p", "style": "text.staff.expression"}, {"pos": 600, "text": "f", "style": "text.staff.expression"}])";
    const auto pCresc = R"("texts": [{"pos": 0, "text": "p", "style": "text.staff.expression"}], "lines": [{"pos": 64, "duration": 32}])";
    const auto twoDim = R"("lines": [{"pos": 0, "duration": 32, "style": "line.staff.hairpin.diminuendo"}, {"pos": 64, "duration": 32, "style": "line.staff.hairpin.diminuendo"}])";
    const auto fffCresc = R"("texts": [{"pos": 0, "text": "fff", "style": "text.staff.expression"}], "lines": [{"pos": 64, "duration": 32}])";
    const auto plainP = R"("texts": [{"pos": 0, "text": "p", "style": "text.staff.plain"}])";
    const PlaybackCase cases[] {
        { "mf", mf, 80, 80, { 80, 80, 80 } },
        { "p to f", pToF, 32, 96, { 48, 64, 80 } },
        { "p and a crescendo", pCresc, 48, 48, { 48, 48, 48 } },
        { "two diminuendos", twoDim, 32, 32, { 32, 32, 32 } },
        { "fff and a crescendo", fffCresc, 127, 127, { 127, 127, 127 } },
        { "no dynamic text", plainP, 64, 64, { 64, 64, 64 } },
    };
    for (const auto& c : cases)
    {
        // C4 at 128, G4 at 640: three inner steps of 128 ticks.
        open ({ { 1, 1, 128, 128, { 60 } }, { 1, 1, 640, 128, { 67 } } }, 2, c.marks);
        select ({ noteRestAt (1, 1, 128), noteRestAt (1, 1, 640) });
        apply ({ { "spell", "0" }, { "nonWrittenAddBeams", false } });

        juce::StringArray expected;
        const int pitches[] { 62, 64, 65 };
        for (int i = 0; i < 3; ++i)
        {
            // An inner note starts at 256, 384 or 512 and ends 128 later with velocity 0. For mf
            // the first pair is 256:~N62,80 and 384:~N62,0.
            const auto on = 128 + (i + 1) * 128;
            expected.add (juce::String (on) + ":~N" + juce::String (pitches[i]) + "," + juce::String (c.innerVelocities[(size_t) i]));
            expected.add (juce::String (on + 128) + ":~N" + juce::String (pitches[i]) + ",0");
        }
        auto texts = commandTexts (1, 1);
        // Both lists are sorted the same way, as the order in which the script adds the texts is
        // not under test.
        texts.sort (true);
        expected.sort (true);
        EXPECT_EQ (texts, expected) << c.name;
        const auto& first = *noteRestAt (1, 1, 128)->notes[0];
        const auto& last = *noteRestAt (1, 1, 640)->notes[0];
        EXPECT_EQ (first.originalVelocity, c.firstVelocity) << c.name;
        // The flag shows that the script set the velocity; a note it leaves alone has it false.
        EXPECT_TRUE (first.useOriginalVelocity) << c.name;
        EXPECT_EQ (last.originalVelocity, c.lastVelocity) << c.name;
    }
}

TEST_F (QuorrelScriptTest, PlaybackTextsAndEdges)
{
    // B sharp: the sixth inner step of C4 to C5 sounds C5.
    open ({ { 1, 1, 0, 128, { 60 } }, { 1, 1, 896, 128, { 72 } } });
    select ({ noteRestAt (1, 1, 0), noteRestAt (1, 1, 896) });
    apply ({ { "spell", "0" }, { "nonWrittenAddBeams", false }, { "pedaling", "--#----" } });
    const auto texts = objectsOf (1, 1, ScoreModel::Kind::text);
    ASSERT_FALSE (texts.empty());
    // The raw text is compared here to check the font and size that commandTexts strips off. It is
    // the first inner note, D4, with velocity 64 because there is no dynamic.
    EXPECT_EQ (texts[0]->text, "\\fArial\\\\s12\\~N62,64");
    EXPECT_EQ (texts[0]->styleId, "text.staff.plain");
    EXPECT_EQ (texts[0]->dy, 128);
    EXPECT_EQ (texts[0]->magneticLayout, "SuppressDodge");
    // Seven steps of 128 ticks lead to 896, so the sixth inner note, B, starts at 768. Its pedal
    // is sharp, which raises 71 to 72.
    EXPECT_TRUE (commandTexts (1, 1).contains ("768:~N72,64"));

    // Neighbouring steps: no inner note, no command, end velocities untouched.
    open ({ { 1, 1, 0, 128, { 60 } }, { 1, 1, 512, 128, { 62 } } });
    select ({ noteRestAt (1, 1, 0), noteRestAt (1, 1, 512) });
    apply ({ { "spell", "0" }, { "nonWrittenAddBeams", false } });
    EXPECT_TRUE (commandTexts (1, 1).isEmpty());
    EXPECT_FALSE (noteRestAt (1, 1, 0)->notes[0]->useOriginalVelocity);

    // A step count that does not divide the distance: whole ticks, each note ending where
    // the next begins; the last ends at the last note.
    open ({ { 1, 1, 0, 100, { 60 } }, { 1, 1, 100, 128, { 65 } } });
    select ({ noteRestAt (1, 1, 0), noteRestAt (1, 1, 100) });
    apply ({ { "spell", "0" }, { "nonWrittenAddBeams", false } });
    auto edges = commandTexts (1, 1);
    edges.sort (true);
    // F4 is three steps from C4, so a step is 100 / 3 ticks and the inner notes start at 33 and
    // 67, rounded. D4 ends at 67 where E4 begins, and E4 ends at 100. The list is in text order,
    // which puts 100 before 33.
    EXPECT_EQ (edges, juce::StringArray ({ "100:~N64,0", "33:~N62,64", "67:~N62,0", "67:~N64,64" }));
}
} // namespace quorrel_script_test
} // namespace
