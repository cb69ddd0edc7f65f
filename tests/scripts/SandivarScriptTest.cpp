/*
 * Drives the flute tool's script through a simulated notation host and checks what it does to a
 * score: drawing and placing fingering diagrams, listing notes for automatic insertion, and
 * transposing between concert pitch and tablature. A test opens a score from a JSON description,
 * sets a selection in the model, calls a script method by name, then reads the model, the reply
 * and the host's records. The host lives for a whole test, while opening another score replaces
 * the current one, so command records carry over between table cases but score records do not.
 * Opening must come before selecting, and selecting before a call that works on the selection.
 */
#include "engine/state/KitPaths.h"
#include "standin/host/StandinHost.h"
#include "standin/score/NoteSpelling.h"
#include "standin/score/SimulatedSelection.h"
#include "support/Pixels.h"
#include "support/SvgRendering.h"
#include "support/TestEnvironment.h"
#include "support/ToolScriptHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
namespace sandivar_script_test
{
using standin::ScoreModel;
using Object = std::shared_ptr<ScoreModel::BarObject>;

// The flute tool's script and the engine installed as setup mode does, and a stand-in host
// that has loaded them, with a score opened from a description.
struct SandivarScriptTest : ::testing::Test
{
    SandivarScriptTest()
    {
        host = quill::test::loadToolScripts ({ "SDQ" });
    }

    // The folder has a fixed name, so whatever a test leaves there would meet the next one. One
    // test puts a directory where the diagram file belongs, and without this removal later writes
    // would fail too.
    ~SandivarScriptTest() override { folder().deleteRecursively(); }

    static juce::File folder() { return KitPaths::getTempDirectory().getChildFile ("Sandivar"); }

    // A description that cannot be opened throws, because a gtest assertion in a helper would
    // return from the helper alone and the test would go on with a null score.
    void open (const juce::String& description)
    {
        juce::String error;
        score = host->openScoreText (description, error);
        if (score == nullptr)
            throw std::runtime_error (error.toStdString());
    }

    // One staff of two 4/4 bars: bar 1 holds the given note-rests, bar 2 one quarter note at 0.
    void openOneStaff (const juce::String& noteRests, const juce::String& selection = "", const juce::String& extra = "")
    {
        // The description is joined as text: extra lands straight after the opening brace and so
        // must end with a comma, noteRests is a list without its brackets, and selection is a
        // complete JSON value whose key is left out when it is empty.
        open ("{" + extra + R"("bars": [{"meter": "4/4"}, {}], "staves": [{"fullName": "Flute", "bars": [{"bar": 1, "noteRests": [)"
              + noteRests + R"(]}, {"bar": 2, "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 74}]}]}]}])"
              + (selection.isEmpty() ? juce::String() : ", \"selection\": " + selection) + "}");
    }

    ScoreModel& model() { return score->getModel(); }
    // Staffs and bars count from 1, with staff 0 for the system staff, and both must exist. The
    // result is the model's live vector, so copy an Object out of it before a call that may add or
    // remove objects.
    std::vector<Object>& objectsOf (int staff, int bar) { return model().findBar (staff, bar)->objects; }

    // Returns shared handles in the order the bar holds them, so tests can compare identity as
    // well as content.
    std::vector<Object> graphics (int staff, int bar)
    {
        std::vector<Object> result;
        for (auto& o : objectsOf (staff, bar))
            if (o->kind == ScoreModel::Kind::graphic)
                result.push_back (o);
        return result;
    }

    // Puts a graphic into the model without going through the script, to stand for something
    // already in the score. The returned handle stays readable after a deletion, which lets a test
    // look at its deleted flag.
    Object addGraphic (int staff, int bar, int position, const juce::String& text, double dx = 0.0)
    {
        ScoreModel::BarObject graphic;
        graphic.kind = ScoreModel::Kind::graphic;
        graphic.position = position;
        graphic.text = text;
        graphic.dx = dx;
        return model().addObject (staff, bar, graphic);
    }

    void select (const Object& object)
    {
        standin::SimulatedSelection::clear (model());
        object->selected = true;
    }

    // The defaults span a full 4/4 bar, since a quarter is 256 and four make 1024. The one staff
    // serves as top, bottom and sole entry of the staff list.
    void selectPassage (int firstBar, int lastBar, int staff, int start = 0, int end = 1024)
    {
        standin::SimulatedSelection::clear (model());
        model().selection = { true, firstBar, lastBar, staff, staff, start, end, { staff } };
    }

    standin::CallOutcome call (const juce::String& method, const juce::var& arg = {})
    {
        // The argument is always wrapped in a one-element list, an empty value included. Success
        // here means that the script ran; a refusal by the tool still succeeds and is found in the
        // result.
        auto outcome = host->call ("NOX_Sandivar", method, { arg });
        // A non-fatal check, as gtest's fatal ones need a function returning void; the caller
        // still receives the outcome.
        EXPECT_TRUE (outcome.succeeded()) << method << ": " << outcome.error.toString();
        return outcome;
    }

    standin::CallOutcome insert (const juce::String& fingering, const juce::String& fluteType = "SixHole")
    {
        // The var made below takes shared ownership of this object, so nothing deletes it by hand.
        auto* arg = new juce::DynamicObject();
        arg->setProperty ("fingering", fingering);
        arg->setProperty ("fluteType", fluteType);
        return call ("insertDiagram", juce::var (arg));
    }

    // The argument the tool sends for a key and direction, as its product builds it.
    static juce::var transposeArg (const juce::String& key, const juce::String& direction, int degree, const juce::String& type,
                                   int concertOctaves, bool intoNewPart = false, const juce::String& place = "Below")
    {
        // The playable range is the same for all keys: 66 to 82, with 67 uncomfortable. The
        // expected red marks in the transposition tests rest on these three numbers.
        return juce::JSON::parse (R"({"fluteKey": ")" + key + R"(", "intoNewPart": )" + (intoNewPart ? "true" : "false")
                                  + R"(, "newPartPlace": ")" + place + R"(", "newPartSize": "Small", "direction": ")" + direction
                                  + R"(", "playableNotesInfo": {"lowestPitch": 66, "highestPitch": 82, "uncomfortablePitches": [67]},
                                      "transposeInterval": {"degree": )" + juce::String (degree) + R"(, "type": ")" + type
                                  + R"("}, "concertOctaves": )" + juce::String (concertOctaves) + "}");
    }

    // "name:red" of every note of a bar of a staff, in order.
    juce::StringArray notesOf (int staff, int bar)
    {
        // Objects without notes add nothing, so graphics and key signatures in the bar do not
        // disturb the list. An unmarked G4 reads "G4:0", a fully red one "G4:255".
        juce::StringArray names;
        for (auto& o : objectsOf (staff, bar))
            for (auto& n : o->notes)
                names.add (standin::NoteSpelling::name (*n) + ":" + juce::String (n->colorRed));
        return names;
    }

    // The key signatures of bar 1 of a staff (0: the system staff), as sharps.
    std::vector<int> keysOf (int staff)
    {
        std::vector<int> sharps;
        for (auto& o : objectsOf (staff, 1))
            if (o->kind == ScoreModel::Kind::keySignature)
                sharps.push_back (o->sharps);
        return sharps;
    }

    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
};

// Reads as F#4, G4, Bb4 and C6. Pitch 70 carries a diatonicPitch to be spelled B flat; without one
// it would read A#4.
constexpr const char* quarterNotes = R"({"pos": 0, "duration": 256, "notes": [{"pitch": 66}]},
    {"pos": 256, "duration": 256, "notes": [{"pitch": 67}]}, {"pos": 512, "duration": 256, "notes": [{"pitch": 70, "diatonicPitch": 41}]},
    {"pos": 768, "duration": 256, "notes": [{"pitch": 84}]})";

// The diagram file: well-formed, drawn by librsvg, each hole centre filled, open or half
// filled as the fingering says.
TEST_F (SandivarScriptTest, DiagramsDrawEveryHoleAsGiven)
{
    openOneStaff (quarterNotes);
    const struct
    {
        const char* fingering;
        const char* type;
        // Vertical hole centres in the drawing's own coordinates, before the offset that the pixel
        // check subtracts.
        std::vector<double> centres;
    } cases[] {
        { "1H0000", "SixHole", { 13, 19.5, 26, 36, 42.5, 49 } },
        { "0H1Hx1", "SixHole", { 13, 19.5, 26, 36, 42.5, 49 } },
        { "10H01", "FiveHole", { 16, 22.5, 32, 38.5, 45 } },
        { "H1111X", "FiveHole", { 16, 22.5, 32, 38.5, 45 } },
    };

    constexpr int zoom = 10;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fingering);
        // The same note is chosen for all cases in one score, so a diagram has to replace that of
        // the case before; otherwise the count of one graphic below fails from the second case on.
        select (objectsOf (1, 1)[1]);
        insert (c.fingering, c.type);
        const auto file = folder().getChildFile ("temp_diagram.svg");
        const auto svg = file.loadFileAsString();
        ASSERT_TRUE (svg.startsWith ("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 11.34 50.49\">")) << svg;

        juce::ChildProcess lint;
        ASSERT_TRUE (lint.start (juce::StringArray { "xmllint", "--noout", file.getFullPathName() }));
        // Reading all output waits for the process to finish, so the exit code asked for next is
        // final.
        const auto lintOutput = lint.readAllProcessOutput();
        EXPECT_EQ (lint.getExitCode(), 0u) << lintOutput;

        const auto placed = graphics (1, 1);
        ASSERT_EQ (placed.size(), 1u);
        // The graphic in the score must carry exactly the text of the file, so checks on one hold
        // for the other.
        EXPECT_EQ (placed[0]->text, svg);

        const auto image = quill::test::renderSvgWithRsvg (svg, zoom);
        ASSERT_TRUE (image.isValid());
        // Turns drawing coordinates into pixels by removing the offset and scaling. For the first
        // of six holes, x 7.09 gives 5.67, half the width of 11.34, and so pixel 57; y 13 gives
        // 8.22 and so pixel 82.
        auto dark = [&] (double x, double y) {
            return image.getPixelAt (juce::roundToInt ((x - 1.42) * zoom), juce::roundToInt ((y - 4.78) * zoom)).getBrightness() < 0.3f;
        };
        ASSERT_EQ (c.centres.size(), (size_t) (juce::String (c.type) == "SixHole" ? 6 : 5));
        for (size_t i = 0; i < c.centres.size(); ++i)
        {
            // Characters past the last centre are not looked at here: "H1111X" has six for five
            // holes. A character other than 1 or H, such as x, is expected to draw as open.
            const auto value = c.fingering[i];
            const auto cy = c.centres[i];
            SCOPED_TRACE ("hole " + std::to_string (i));
            // A half hole is dark on its left side. Its centre reads as light because 56.7 rounds
            // to pixel 57, just right of the dividing line.
            EXPECT_EQ (dark (7.09, cy), value == '1');
            EXPECT_EQ (dark (7.09 - 1.2, cy), value == '1' || value == 'H');
            EXPECT_EQ (dark (7.09 + 1.2, cy), value == '1');
            // The rim must be dark whatever the fingering, which shows that an open hole is drawn
            // and not left out.
            EXPECT_TRUE (dark (7.09 + 2.5, cy)) << "the rim";
        }
        if (juce::String (c.fingering) == "1H0000")
        {
            quill::test::saveArtifact (image, "sdq-diagram-six-holes");
        }
        if (juce::String (c.type) == "FiveHole")
        {
            // The place where the sixth hole would sit must stay light, also for the fingering
            // with a sixth character.
            EXPECT_FALSE (dark (7.09, 49)) << "no sixth hole";
        }
    }
}

TEST_F (SandivarScriptTest, ADiagramGoesBelowTheNoteAtItsPlaceAndReplacesOnlyAnEarlierDiagram)
{
    openOneStaff (quarterNotes);
    auto note = objectsOf (1, 1)[2];
    // Shares position 512 with the note but is shifted left by 20, so position alone cannot tell
    // it from a diagram.
    auto accidental = addGraphic (1, 1, 512, "<svg id='accidental'/>", -20.0);
    select (note);
    insert ("111111");
    // Added after the first diagram at the same position and without a shift, yet it must survive
    // the second insert while the first diagram goes.
    auto second = addGraphic (1, 1, 512, "<svg id='second'/>");
    auto elsewhere = addGraphic (1, 1, 256, "<svg id='elsewhere'/>");
    select (note);
    insert ("000000");

    const auto placed = graphics (1, 1);
    // Of the five graphics put into the bar, the diagram 111111 is the one missing. The rest come
    // by position, so the one at 256 leads although it was added late.
    ASSERT_EQ (placed.size(), 4u);
    EXPECT_EQ (placed[0], elsewhere);
    EXPECT_EQ (placed[1], accidental) << "an accidental sprite left of the note stays";
    EXPECT_EQ (placed[2], second);
    EXPECT_TRUE (placed[3]->text.contains ("fill=\"none\""));
    EXPECT_FALSE (placed[3]->text.contains ("fill=\"black\""));
    EXPECT_EQ (placed[3]->position, 512);
    EXPECT_TRUE (placed[3]->below);
    EXPECT_EQ (placed[3]->dx, 0.0);
    EXPECT_EQ (placed[3]->dy, 8.0);
    EXPECT_EQ (placed[3]->scale, 2.0);
    EXPECT_FALSE (placed[3]->shownInParts);
    // One spacing command for each of the two inserts.
    EXPECT_EQ (host->getDesk().commands, juce::StringArray ({ "optimize_staff_spacing", "optimize_staff_spacing" }));

    // A whole-bar selection places at the start of the bar, again and again in one place.
    selectPassage (2, 2, 1, -1);
    insert ("111111");
    selectPassage (2, 2, 1, -1);
    insert ("110000");
    const auto atStart = graphics (1, 2);
    ASSERT_EQ (atStart.size(), 1u);
    // The passage started at -1, but the diagram has to land on 0, inside the bar.
    EXPECT_EQ (atStart[0]->position, 0);

    // Nothing selected: nothing happens.
    standin::SimulatedSelection::clear (model());
    insert ("111111");
    EXPECT_EQ (graphics (1, 2).size(), 1u);
    // Two inserts on the note and two on the passage make four; the one with nothing selected must
    // not ask for spacing.
    EXPECT_EQ (host->getDesk().commands.size(), 4);
}

TEST_F (SandivarScriptTest, InADynamicPartTheDiagramIsShownInTheParts)
{
    // The trailing comma is needed, as this text goes directly before the bars key.
    openOneStaff (quarterNotes, "", R"("dynamicPart": true, )");
    select (objectsOf (1, 1)[0]);
    insert ("111111");
    ASSERT_EQ (graphics (1, 1).size(), 1u);
    EXPECT_TRUE (graphics (1, 1)[0]->shownInParts);
}

TEST_F (SandivarScriptTest, AFailedWriteLeavesTheEarlierDiagram)
{
    openOneStaff (quarterNotes);
    auto note = objectsOf (1, 1)[0];
    auto earlier = addGraphic (1, 1, 0, "<svg id='earlier'/>");
    select (note);
    // A directory under the diagram's file name makes the write fail without touching permissions.
    folder().getChildFile ("temp_diagram.svg").createDirectory();
    EXPECT_EQ (insert ("111111").result["error"].toString(), "The diagram could not be placed in the score.");
    // The old graphic may be removed only once the new file is written; the other order would lose
    // it on a failure.
    EXPECT_FALSE (earlier->deleted);
    EXPECT_EQ (graphics (1, 1).size(), 1u);
    ASSERT_EQ (host->getRecords().messageBoxes.size(), 1);
    EXPECT_TRUE (host->getRecords().messageBoxes[0].startsWith ("Error: Failed to write the diagram file: "));
    EXPECT_TRUE (host->getDesk().commands.isEmpty());
}

TEST_F (SandivarScriptTest, AutoInsertListsTiesOnceAndChordNotesEach)
{
    openOneStaff (R"({"pos": 0, "duration": 256, "notes": [{"pitch": 70, "diatonicPitch": 41, "tied": true}]},
                     {"pos": 256, "duration": 256, "notes": [{"pitch": 70, "diatonicPitch": 41}]},
                     {"pos": 512, "duration": 256, "notes": [{"pitch": 72, "tied": true}]},
                     {"pos": 768, "duration": 256, "notes": [{"pitch": 60, "diatonicPitch": 34}, {"pitch": 64}]})",
                  R"({"passage": {"firstBar": 1, "lastBar": 2, "topStaff": 1, "bottomStaff": 1}})");
    // The tie from 0 to 256 joins equal pitches, so the second note is dropped. The tie at 512
    // meets no C5 at 768, so both chord notes there are still listed. Pitch 60 spelled as B sharp
    // is expected as "B#4": the octave number in nameOct follows the pitch, as for C4, not the
    // letter.
    const auto reply = call ("autoInsert").result;
    // The reply is compared as one-line text, so the order of records and of their properties
    // counts as well.
    EXPECT_EQ (juce::JSON::toString (reply, true),
               R"([{"staff": 1, "bar": 1, "position": 0, "nameOct": "Bb4", "pitch": 70}, {"staff": 1, "bar": 1, "position": 512, "nameOct": "C5", "pitch": 72}, )"
               R"({"staff": 1, "bar": 1, "position": 768, "nameOct": "B#4", "pitch": 60}, {"staff": 1, "bar": 1, "position": 768, "nameOct": "E4", "pitch": 64}, )"
               R"({"staff": 1, "bar": 2, "position": 0, "nameOct": "D5", "pitch": 74}])");
}

TEST_F (SandivarScriptTest, AutoInsertApplyPlacesTheRecordsThatHaveAFingering)
{
    openOneStaff (quarterNotes);
    const auto arg = juce::JSON::parse (R"({"fluteType": "FiveHole", "fingerings": [
        {"staff": 1, "bar": 1, "position": 0, "nameOct": "F#4", "fingering": "111110"},
        {"staff": 1, "bar": 1, "position": 256, "nameOct": "G4"},
        {"staff": 1, "bar": 2, "position": 0, "nameOct": "D5", "fingering": "101010"}]})");
    call ("autoInsertApply", arg);
    // The record for G4 has no fingering and must be skipped without stopping the one after it.
    ASSERT_EQ (graphics (1, 1).size(), 1u);
    EXPECT_EQ (graphics (1, 1)[0]->position, 0);
    ASSERT_EQ (graphics (1, 2).size(), 1u);
    // The reference outlives the temporary list because the model still holds the graphic.
    const auto& fiveHoles = graphics (1, 2)[0]->text;
    // Counts occurrences by how much the text shrinks when they are removed: "<circle" has 7
    // characters, and the fill attribute in the next check has 12. The fingering 101010 on five
    // holes uses 10101, hence five circles and three black fills.
    EXPECT_EQ ((fiveHoles.length() - fiveHoles.replace ("<circle", "").length()) / 7, 5) << fiveHoles;
    EXPECT_EQ ((fiveHoles.length() - fiveHoles.replace ("fill=\"black\"", "").length()) / 12, 3) << fiveHoles;
    // Two diagrams were placed in one call, yet spacing is asked for once.
    EXPECT_EQ (host->getDesk().commands, juce::StringArray ({ "optimize_staff_spacing" }));

    call ("autoInsertApply", juce::JSON::parse (R"({"fluteType": "SixHole", "fingerings": [{"staff": 1, "bar": 1, "position": 256}]})"));
    EXPECT_EQ (host->getDesk().commands.size(), 1) << "nothing placed, no spacing";
}

TEST_F (SandivarScriptTest, SelectDiagramsKeepsOnlyTheGraphics)
{
    openOneStaff (quarterNotes);
    auto first = addGraphic (1, 1, 0, "<svg/>");
    auto second = addGraphic (1, 2, 0, "<svg/>");
    selectPassage (1, 1, 1);
    call ("selectDiagrams");
    EXPECT_FALSE (model().selection.isPassage);
    EXPECT_TRUE (first->selected);
    EXPECT_FALSE (second->selected) << "outside the passage";
    // Comparing with the one expected object also proves that the notes of the passage lost their
    // selection.
    for (auto& o : objectsOf (1, 1))
        EXPECT_EQ (o->selected, o == first);
}

TEST_F (SandivarScriptTest, TransposingNeedsAPassage)
{
    openOneStaff (quarterNotes);
    // A selected note is not a passage, so the call must refuse before it changes notes or
    // switches redrawing, and report through the reply without a message box.
    select (objectsOf (1, 1)[0]);
    const auto outcome = call ("transpose", transposeArg ("G4", "NakaiTab", -1, "4", 0));
    EXPECT_EQ (juce::JSON::toString (outcome.result, true), R"({"success": false, "error": "Please select a passage to transpose first."})");
    EXPECT_TRUE (host->getRecords().messageBoxes.isEmpty());
    EXPECT_EQ (notesOf (1, 1), juce::StringArray ({ "F#4:0", "G4:0", "Bb4:0", "C6:0" }));
    EXPECT_TRUE (score->redrawWrites.isEmpty());
}

// Concert G4, A flat 4, C flat 5 and C sharp 6 in bar 1 of one staff, the passage selected.
constexpr const char* concertBar = R"({"pos": 0, "duration": 256, "notes": [{"pitch": 67}]},
    {"pos": 256, "duration": 256, "notes": [{"pitch": 68, "diatonicPitch": 40}]},
    {"pos": 512, "duration": 256, "notes": [{"pitch": 71, "diatonicPitch": 42}]},
    {"pos": 768, "duration": 256, "notes": [{"pitch": 85}]})";
// Covers bar 1 alone, so the D5 in bar 2 shows whether a transposition reaches too far.
constexpr const char* barOnePassage = R"({"passage": {"firstBar": 1, "lastBar": 1, "topStaff": 1, "bottomStaff": 1}})";

// Concert pitch to tablature for flutes in G4, G3 and A flat 4: the notes of bar 1 afterwards
// with their red component (outside 66..82 and on 67), flats respelled as sharps.
const struct SandivarTablatureCase
{
    const char* key;
    int degree;
    // In the last case all pitches fall by two semitones: 67, 68, 71 and 85 become 65, 66, 69 and
    // 83. The first is below 66 and the last above 82, so both are red.
    const char* type;
    // With -1, the semitone down is joined by twelve up: 67, 68, 71 and 85 become 78, 79, 82 and
    // 96. The limit 82 itself is still playable, so of these 96 alone is red.
    int octaves;
    // For the first case 67, 68, 71 and 85 become 66, 67, 70 and 84: 66 is just in range, 67 is
    // marked as uncomfortable and 84 as too high.
    juce::StringArray bar1;
} sandivarTablatureCases[] {
    { "G4", -1, "4", 0, { "F#4:0", "G4:255", "A#4:0", "B#5:255" } },
    // a flute an octave lower is written an octave higher
    { "G3", -1, "4", -1, { "F#5:0", "G5:0", "A#5:0", "B#6:255" } },
    // a diminished third down, not a minor one; C sharp 6 comes out a double sharp, respelled
    { "Ab4", -2, "3", 0, { "E#4:255", "F#4:0", "A4:0", "B5:255" } },
};

// In place: four sharps on the staff alone, redrawing off and on again, bar 2 untouched.
TEST_F (SandivarScriptTest, TablatureInPlace)
{
    for (const auto& c : sandivarTablatureCases)
    {
        SCOPED_TRACE (c.key);
        openOneStaff (concertBar, barOnePassage, R"("keySignature": {"sharps": -1}, )");
        call ("transpose", transposeArg (c.key, "NakaiTab", c.degree, c.type, c.octaves));
        EXPECT_EQ (notesOf (1, 1), c.bar1);
        // The flat key from the description must give way to four sharps on this staff, with no
        // key object written to the system staff.
        EXPECT_EQ (keysOf (1), std::vector<int> ({ 4 }));
        EXPECT_TRUE (keysOf (0).empty());
        // This record belongs to the score, which is opened afresh for each case, so it needs no
        // clearing.
        EXPECT_EQ (score->redrawWrites, juce::Array<bool> ({ false, true }));
        EXPECT_EQ (notesOf (1, 2), juce::StringArray ({ "D5:0" })) << "outside the passage";
    }
}

// Into a new staff at the bottom, named after the flute: the source stays as it was.
TEST_F (SandivarScriptTest, TablatureIntoANewStaff)
{
    for (const auto& c : sandivarTablatureCases)
    {
        SCOPED_TRACE (c.key);
        openOneStaff (concertBar, barOnePassage, R"("keySignature": {"sharps": -1}, )");
        call ("transpose", transposeArg (c.key, "NakaiTab", c.degree, c.type, c.octaves, true, "Below"));

        // Fatal, because the next line indexes the second staff. The list of staves counts from 0,
        // while notesOf and keysOf count from 1, so staves[1] is staff 2.
        ASSERT_EQ (model().staves.size(), 2u);
        const auto& added = model().staves[1];
        EXPECT_EQ (added.fullName, "SDQ " + juce::String (c.key));
        EXPECT_EQ (added.shortName, "SDQ");
        EXPECT_EQ (added.styleId, "instrument.other.trebleclef");
        EXPECT_EQ (notesOf (2, 1), c.bar1);
        EXPECT_TRUE (notesOf (2, 2).isEmpty());
        EXPECT_EQ (notesOf (1, 1), juce::StringArray ({ "G4:0", "Ab4:0", "Cb5:0", "C#6:0" })) << "the source stays";
        EXPECT_EQ (keysOf (2), std::vector<int> ({ 4 }));
        EXPECT_TRUE (keysOf (1).empty());
        // The selection has moved from the source to the new staff.
        EXPECT_EQ (model().selection.staves, std::vector<int> ({ 2 }));
        EXPECT_EQ (score->redrawWrites, juce::Array<bool> ({ false, true }));
        EXPECT_EQ (host->getDesk().commands, juce::StringArray ({ "optimize_staff_spacing" }));
        // The host outlives the reopened score; without this the second case would find two
        // spacing commands instead of one.
        host->getDesk().commands.clear();
    }
}

// The tablature staff back to concert pitch in place: the score's own key comes back, and the
// red marks stay (only a transposition to tablature sets them).
TEST_F (SandivarScriptTest, TablatureBackToConcert)
{
    openOneStaff (concertBar, barOnePassage, R"("keySignature": {"sharps": -1}, )");
    call ("transpose", transposeArg ("G4", "NakaiTab", -1, "4", 0));
    call ("transpose", transposeArg ("G4", "Concert", 1, "4", 0));
    // The pitches come back as 67, 68, 71 and 85, but the original C flat 5 returns as B4: its
    // tablature note was respelled from B flat to A sharp, and the way back starts from that.
    EXPECT_EQ (notesOf (1, 1), juce::StringArray ({ "G4:0", "Ab4:255", "B4:0", "C#6:255" }));
    // The staff's own four sharps must be gone, or they would hide the key now found on the system
    // staff.
    EXPECT_TRUE (keysOf (1).empty());
    EXPECT_EQ (keysOf (0), std::vector<int> ({ -1 }));
}

TEST_F (SandivarScriptTest, ConcertStaffAboveForALowFlute)
{
    // Tablature of a G3 flute: written F#5 sounds G4.
    openOneStaff (R"({"pos": 0, "duration": 512, "notes": [{"pitch": 78}]}, {"pos": 512, "duration": 512, "notes": [{"pitch": 70}]})",
                  barOnePassage);
    // A semitone up and an octave down: 78 becomes 67, which is G4, and 70 becomes 59, which is
    // B3.
    call ("transpose", transposeArg ("G3", "Concert", 1, "4", -1, true, "Above"));

    ASSERT_EQ (model().staves.size(), 2u);
    EXPECT_EQ (model().staves[0].fullName, "SDQ (Concert)");
    EXPECT_EQ (model().staves[0].shortName, "SDQ (Ct.)");
    EXPECT_EQ (model().staves[1].fullName, "Flute");
    // The new staff went in on top, so it is now staff 1 and the source, with its notes unchanged,
    // has become staff 2.
    EXPECT_EQ (notesOf (1, 1), juce::StringArray ({ "G4:0", "B3:0" }));
    EXPECT_EQ (notesOf (2, 1), juce::StringArray ({ "F#5:0", "A#4:0" }));
    // The description gives no key signature, so the key written for concert pitch has 0 sharps.
    EXPECT_EQ (keysOf (0), std::vector<int> ({ 0 }));
}

} // namespace sandivar_script_test
} // namespace
