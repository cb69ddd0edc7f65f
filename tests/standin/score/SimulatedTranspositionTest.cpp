#include "standin/host/StandinHost.h"
#include "standin/score/NoteSpelling.h"
#include "standin/score/ScoreDescriptionLoader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
namespace standin_transposition_test
{
using standin::CallOutcome;
using standin::ScoreModel;

// A stand-in host with a test plug-in "T" and a score of two staves and two 4/4 bars: staff 1
// holds G4, B flat 4 (spelled flat), a tied C5 and a chord of A4 and C5 in bar 1, staff 2 one
// note in bar 2.
struct SimulatedTranspositionTest : ::testing::Test
{
    SimulatedTranspositionTest()
    {
        kitRoot = juce::File::createTempFile ("kit");
        host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { kitRoot.getChildFile ("Plugins/Noxara") });
        // Positions and durations count 256 to a quarter, so a 4/4 bar runs from 0 to 1024. Pitch
        // 70 needs its diatonicPitch, because it could be A sharp (40) or B flat (41). The passage
        // covers only bar 1 of staff 1, so scripts that walk the selection don't meet the Oboe.
        open (R"({"keySignature": {"sharps": -2, "major": false}, "bars": [{}, {}], "staves": [
            {"fullName": "Flute", "bars": [{"bar": 1, "noteRests": [
                {"pos": 0, "duration": 256, "notes": [{"pitch": 67}]},
                {"pos": 256, "duration": 256, "notes": [{"pitch": 70, "diatonicPitch": 41}]},
                {"pos": 512, "duration": 256, "notes": [{"pitch": 72, "tied": true}]},
                {"pos": 768, "duration": 256, "notes": [{"pitch": 69}, {"pitch": 72}]}]}]},
            {"fullName": "Oboe", "bars": [{"bar": 2, "noteRests": [{"pos": 0, "duration": 1024, "notes": [{"pitch": 64}]}]}]}],
            "selection": {"passage": {"firstBar": 1, "lastBar": 1, "topStaff": 1, "bottomStaff": 1}}})");
    }

    ~SimulatedTranspositionTest() override { kitRoot.deleteRecursively(); }

    // Makes the described score the active one, also when called again later in a test.
    // ASSERT_TRUE needs a void function, so the loading can't stand in the constructor itself.
    void open (const char* description)
    {
        ScoreModel model;
        juce::String error;
        ASSERT_TRUE (standin::ScoreDescriptionLoader::loadText (description, "d", model, error)) << error;
        score = host->getDesk().open (std::move (model));
    }

    // Loads the fragment as method Go of plug-in T and calls it; loading T anew each time lets a
    // test run several in turn. A script error is handed back in the outcome, which the tests of
    // refused calls need.
    CallOutcome run (const juce::String& body)
    {
        const auto problems = host->getScriptHost().loadPlugin ("T", "{\n\tGo \"() {\n" + body + "\n}\"\n}\n");
        EXPECT_TRUE (problems.isEmpty()) << problems[0].toString();
        return host->call ("T", "Go");
    }

    juce::var result (const juce::String& body)
    {
        const auto outcome = run (body);
        EXPECT_TRUE (outcome.succeeded()) << body << "\n" << outcome.error.toString();
        return outcome.result;
    }

    ScoreModel& model() { return score->getModel(); }
    // Staff and bar count from 1, the index from 0; the score must hold an object at that place.
    std::shared_ptr<ScoreModel::BarObject> object (int staff, int bar, size_t index) { return model().findBar (staff, bar)->objects[index]; }

    juce::File kitRoot;
    std::unique_ptr<standin::StandinHost> host;
    // The score opened last. Declared after the host, so it is released before the host is
    // destroyed.
    std::shared_ptr<standin::SimulatedScore> score;
};

TEST_F (SimulatedTranspositionTest, NotesShowTheirSpelling)
{
    // Each note gives its name, accidental and diatonic number: -1 is one flat. The joined text
    // also fixes the order in which notes and chord members are visited.
    EXPECT_EQ (result ("names = CreateSparseArray();\nfor each NoteRest nr in Sibelius.ActiveScore.Selection {\nfor each n in nr {\n"
                       "names.Push(n.Name & '/' & n.Accidental & '/' & n.DiatonicPitch);\n"
                       "if (n.Tied) {\nnames.Push('tied');\n}\n}\n}\nreturn names.Join(' ');"),
               juce::var ("G4/0/39 Bb4/-1/41 C5/0/42 tied A4/0/40 C5/0/42"));
}

// Transpose (degree, type code, keep doubles): the code means a different size on unisons,
// fourths and fifths than on the other numbers.
TEST_F (SimulatedTranspositionTest, TransposeTakesTheHostsIntervalTypeCodes)
{
    // The degree moves the diatonic number, the code sets the size in semitones, and a negative
    // degree takes both down. G4 (67, 39) with -1 and 4 becomes 66 and 38; natural F4 is 65, so
    // the name is F#4. On seconds 3 is diminished and 4 minor, while on fourths 4 is diminished
    // and 6 augmented. Unless doubles are kept they are respelled: 66 raised to 67 on diatonic 38
    // would be F##4 and becomes G4.
    const struct
    {
        int pitch, diatonic, degree, code;
        bool keepDouble;
        const char* name;
    } cases[] {
        { 67, 39, -1, 4, false, "F#4" },  // G4 down a minor second
        { 68, 40, -2, 3, false, "F#4" },  // A flat 4 down a diminished third
        { 66, 39, -1, 3, false, "F#4" },  // G flat 4 down a diminished second
        { 66, 38, -1, 4, false, "E#4" },  // F sharp 4 down a minor second
        { 66, 38, 2, 5, false, "A#4" },   // major third
        { 60, 35, 3, 6, false, "F#4" },   // augmented fourth
        { 60, 35, 3, 4, false, "Fb4" },   // diminished fourth
        { 60, 35, 4, 5, false, "G4" },    // perfect fifth
        { 67, 39, 7, 5, false, "G5" },    // octave
        { 67, 39, -14, 5, false, "G2" },  // two octaves down
        { 66, 38, 0, 6, false, "G4" },    // F double sharp respelled
        { 66, 38, 0, 6, true, "F##4" },   // kept
        { 70, 41, 0, 4, false, "A4" },    // B double flat respelled
        { 62, 36, -1, 3, false, "D4" },   // D down a diminished second: C double sharp respelled
    };

    for (const auto& c : cases)
    {
        ScoreModel::Note note;
        note.pitch = c.pitch;
        note.diatonicPitch = c.diatonic;
        ASSERT_TRUE (standin::NoteSpelling::transpose (note, c.degree, c.code, c.keepDouble)) << c.name;
        EXPECT_EQ (standin::NoteSpelling::name (note), c.name) << c.degree << " " << c.code;
    }

    // Pairs that name no interval: on a unison or fourth 4 is already diminished, so 3 has no
    // meaning, and neither has 7 on a third or 2 on a second.
    for (const auto& [degree, code] : { std::pair { 0, 3 }, { 3, 3 }, { 2, 7 }, { 1, 2 } })
    {
        ScoreModel::Note note;
        EXPECT_FALSE (standin::NoteSpelling::transpose (note, degree, code, false)) << degree << " " << code;
    }

    // Through a script: every note of the note-rest moves; text codes are read as numbers.
    EXPECT_EQ (result ("nr = Sibelius.ActiveScore.NthStaff(1).NthBar(1).NthBarObject(3);\nnr.Transpose(-1, '4', False);\n"
                       "return nr[0].Name & ' ' & nr[1].Name;"),
               juce::var ("G#4 B4"));
    // The refusal reaches the script as an error. Its text is checked so that some other failure
    // can't pass for this one.
    const auto unknown = run ("nr = Sibelius.ActiveScore.NthStaff(1).NthBar(1).NthBarObject(0);\nnr.Transpose(1, 7, False);");
    EXPECT_FALSE (unknown.succeeded());
    EXPECT_TRUE (unknown.error.toString().contains ("no interval type")) << unknown.error.toString();
}

TEST_F (SimulatedTranspositionTest, RedComponentAndRespelling)
{
    // Setting DiatonicPitch respells the note without changing its sound: B flat 4 goes from 41 to
    // 40, the pitch stays 70, and one semitone above natural A4 (69) reads A#4.
    EXPECT_EQ (result ("n = Sibelius.ActiveScore.NthStaff(1).NthBar(1).NthBarObject(1)[0];\nn.ColorRed = 255;\n"
                       "n.DiatonicPitch = n.DiatonicPitch - 1;\nreturn n.Name & ' ' & n.Pitch & ' ' & n.ColorRed;"),
               juce::var ("A#4 70 255"));
    EXPECT_EQ (object (1, 1, 1)->notes[0]->colorRed, 255);

    EXPECT_FALSE (run ("n = Sibelius.ActiveScore.NthStaff(1).NthBar(1).NthBarObject(0)[0];\nn.ColorRed = 256;").succeeded());
    // Diatonic 36 is D4, natural pitch 62. G4 at 67 lies five semitones above it, too far for an
    // accidental.
    EXPECT_FALSE (run ("n = Sibelius.ActiveScore.NthStaff(1).NthBar(1).NthBarObject(0)[0];\nn.DiatonicPitch = 36;").succeeded());
}

TEST_F (SimulatedTranspositionTest, KeySignaturesForOneStaffOrAll)
{
    // Without any: the score's initial key, G minor's two flats, named with its mode.
    EXPECT_EQ (result ("k = Sibelius.ActiveScore.SystemStaff.InitialKeySignature;\nreturn k.AsText & ' ' & k.Sharps;"),
               juce::var ("G minor -2"));
    // A staff without a key signature of its own falls back to the score's initial key.
    EXPECT_EQ (result ("return Sibelius.ActiveScore.NthStaff(2).InitialKeySignature.Major;"), juce::var (false));

    result ("bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\nbar.AddKeySignature(0, 4, True, False, False, True);");
    EXPECT_EQ (result ("return Sibelius.ActiveScore.NthStaff(1).InitialKeySignature.AsText & ' ' "
                       "& Sibelius.ActiveScore.NthStaff(2).InitialKeySignature.AsText & ' ' "
                       "& Sibelius.ActiveScore.SystemStaff.InitialKeySignature.AsText;"),
               juce::var ("E major G minor G minor"));
    const auto& objects = model().findBar (1, 1)->objects;
    const auto found = std::find_if (objects.begin(), objects.end(), [] (auto& o) { return o->kind == ScoreModel::Kind::keySignature; });
    ASSERT_NE (found, objects.end());
    // Copies the shared pointer, so the object can still be read after the next script has
    // replaced it.
    const auto key = *found;
    EXPECT_EQ (key->position, 0);
    EXPECT_TRUE (key->oneStaffOnly);
    EXPECT_EQ (key->sharps, 4);

    // A key signature for every staff replaces the staff's own one at that place.
    result ("bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\nbar.AddKeySignatureFromText(0, 'Eb', True, True);");
    EXPECT_TRUE (key->deleted);
    EXPECT_EQ (result ("return Sibelius.ActiveScore.NthStaff(1).InitialKeySignature.AsText & ' ' "
                       "& Sibelius.ActiveScore.SystemStaff.InitialKeySignature.Sharps;"),
               juce::var ("Eb major -3"));

    EXPECT_FALSE (run ("Sibelius.ActiveScore.NthStaff(1).NthBar(1).AddKeySignatureFromText(0, 'H', True);").succeeded());
    EXPECT_FALSE (run ("Sibelius.ActiveScore.NthStaff(1).NthBar(1).AddKeySignature(0, 8, True);").succeeded());
}

TEST_F (SimulatedTranspositionTest, NewStavesTakeNamesAndRenumberTheOthers)
{
    EXPECT_EQ (result ("s = Sibelius.ActiveScore.CreateInstrumentAtBottomReturnStave('instrument.other.trebleclef', True, 'Low', 'L');\n"
                       "return s.StaffNum & ' ' & s.FullInstrumentName & ' ' & s.ShortInstrumentName & ' ' & s.BarCount;"),
               juce::var ("3 Low L 2"));
    // This staff goes in at the top, so the Flute moves from 1 to 2; with the staff added at the
    // bottom before, there are 4.
    EXPECT_EQ (result ("s = Sibelius.ActiveScore.CreateInstrumentReturnStave('instrument.other.trebleclef', True, 'High', 'H');\n"
                       "return s.StaffNum & ' ' & Sibelius.ActiveScore.NthStaff(2).FullInstrumentName & ' ' "
                       "& Sibelius.ActiveScore.StaffCount;"),
               juce::var ("1 Flute 4"));
    EXPECT_EQ (model().staves[1].fullName, "Flute");
    // Bar objects and the selection hold staff numbers of their own, which must shift too;
    // otherwise the selection would now mean the new top staff.
    EXPECT_EQ (object (2, 1, 0)->staffNumber, 2);
    EXPECT_EQ (model().selection.topStaff, 2);
    EXPECT_EQ (model().selection.staves, std::vector<int> ({ 2 }));
    EXPECT_EQ (model().staves[0].styleId, "instrument.other.trebleclef");
}

TEST_F (SimulatedTranspositionTest, CopyAndPasteMoveNoteRests)
{
    // The last two note-rests of staff 1 go to bar 2 of staff 2 from position 256, in place of
    // the whole note there.
    result ("sel = Sibelius.ActiveScore.Selection;\nsel.SelectPassage(1, 1, 1, 1, 512, 1024);\nsel.Copy();\n"
            "sel.Clear();\nsel.PasteToPosition(2, 2, 256);");
    const auto& pasted = model().findBar (2, 2)->objects;
    ASSERT_EQ (pasted.size(), 2u);
    // The passage began at 512 and lands at 256, so the note-rest from 768 comes to 512.
    EXPECT_EQ (pasted[0]->position, 256);
    EXPECT_EQ (pasted[0]->notes[0]->pitch, 72);
    EXPECT_TRUE (pasted[0]->notes[0]->tied);
    EXPECT_EQ (pasted[1]->position, 512);
    EXPECT_EQ (pasted[1]->notes.size(), 2u);
    // A parent pointer carried over from the source would lead back to the note-rest in bar 1.
    EXPECT_EQ (pasted[1]->notes[1]->parent, pasted[1].get());
    EXPECT_EQ (model().findBar (1, 1)->objects.size(), 4u) << "the source stays";
    pasted[1]->notes[0]->pitch = 50;
    EXPECT_EQ (object (1, 1, 3)->notes[0]->pitch, 69) << "the copy is its own";

    // The copied stretch is 512 long, so from 768 it would end at 1280, past the last bar's end at
    // 1024.
    const auto pastTheEnd = run ("sel = Sibelius.ActiveScore.Selection;\nsel.PasteToPosition(2, 2, 768);");
    EXPECT_FALSE (pastTheEnd.succeeded());
    const auto noPassage = run ("sel = Sibelius.ActiveScore.Selection;\nsel.Clear();\nsel.Copy();");
    EXPECT_FALSE (noPassage.succeeded());
}

TEST_F (SimulatedTranspositionTest, GraphicsAreShownInPartsOnlyInADynamicPart)
{
    // Run on two scores in turn: refused in the first, which is no dynamic part, and accepted in
    // the second.
    const juce::String body = "bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\nfor each NoteRest nr in bar {\n"
                              "nr.ShowInParts();\n}\nreturn Sibelius.ActiveScore.IsDynamicPart;";
    EXPECT_FALSE (run (body).succeeded());

    open (R"({"dynamicPart": true, "bars": [{}], "staves": [{"bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 256}]}]}]})");
    EXPECT_EQ (result (body), juce::var (true));
    EXPECT_TRUE (object (1, 1, 0)->shownInParts);
}
} // namespace standin_transposition_test
} // namespace
