/*
 * Runs short plug-in scripts against a small described score and checks what they return and what
 * they leave in the score. A JSON description becomes a model, the host's desk opens it as the
 * active score, and a script body is wrapped into a one-method plug-in, loaded and called. The
 * outcome carries a status, a result and an error, while the model is read directly to see notes,
 * positions and object counts. Scripts run in one test share a score, so a later one sees what an
 * earlier one changed.
 */
#include "standin/host/StandinHost.h"
#include "standin/score/ScoreDescriptionLoader.h"

#include <gtest/gtest.h>

namespace
{
namespace simulated_notes_chords_test
{
using standin::CallOutcome;
using standin::ScoreModel;

// A stand-in host with one score: staff 1 holds, in bar 1, a half-note C4 at 0, a quarter
// rest at 512 and a quarter E4 at 768, and a described chord symbol; staff 2 holds a chord
// symbol the description says nothing about. A test plug-in "T" runs the body given.
struct Stage
{
    // Uses EXPECT because googletest's fatal ASSERT macros return from the function, which a
    // constructor does not allow.
    Stage()
    {
        // createTempFile only picks an unused name and creates nothing, so the name can serve as a
        // folder.
        kitRoot = juce::File::createTempFile ("kit");
        host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { kitRoot.getChildFile ("Plugins/Noxara") });
        ScoreModel model;
        juce::String error;
        // Staff 2 describes bar 2 only, yet its bar 1 exists and is empty; the AddGuitarFrame test
        // works there.
        EXPECT_TRUE (standin::ScoreDescriptionLoader::loadText (R"({"bars": [{}, {}], "staves": [
            {"bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 512, "notes": [{"pitch": 60}]},
                                               {"pos": 512, "duration": 256},
                                               {"pos": 768, "duration": 256, "notes": [{"pitch": 64}]}],
                       "chordSymbols": [{"pos": 256, "text": "Bbm7/Ab", "chromaticRoot": 58, "diatonicRoot": 34,
                                         "chromaticBass": 56, "diatonicBass": 33, "suffixes": ["m", "7"],
                                         "closePositionPitches": [56, 58, 61, 65]}]}]},
            {"bars": [{"bar": 2, "chordSymbols": [{"pos": 0, "text": "F"}]}]}]})",
                                                                 "d", model, error))
            << error;
        // The model is moved into the open score, so from here on it must be read through
        // score->getModel().
        score = host->getDesk().open (std::move (model));
    }

    // The folder is deleted while the host is still alive, because members are destroyed after
    // this body has run.
    ~Stage() { kitRoot.deleteRecursively(); }

    // The body is pasted between the double quotes that hold a method's text, so scripts use
    // single quotes for their own strings. Loading "T" again replaces the earlier one, which lets
    // a test call this repeatedly.
    CallOutcome run (const juce::String& body)
    {
        const auto problems = host->getScriptHost().loadPlugin ("T", "{\n\tGo \"() {\n" + body + "\n}\"\n}\n");
        EXPECT_TRUE (problems.isEmpty()) << problems[0].toString();
        return host->call ("T", "Go");
    }

    // The note-rests of a bar as "position:duration:pitch pitch" (a rest has no pitch).
    juce::StringArray noteRests (int staff, int bar)
    {
        // Gives the note-rests in the order the model keeps them and skips other kinds, such as
        // chord symbols. A half-note chord of 55 and 60 at 0 reads "0:512:55 60", and the quarter
        // rest at 512 reads "512:256:". The bar must exist, since the result of findBar is used
        // unchecked.
        juce::StringArray result;
        for (auto& o : score->getModel().findBar (staff, bar)->objects)
            if (o->kind == ScoreModel::Kind::noteRest)
            {
                juce::StringArray pitches;
                for (auto& n : o->notes)
                    pitches.add (juce::String (n->pitch));
                result.add (juce::String (o->position) + ":" + juce::String (o->duration) + ":" + pitches.joinIntoString (" "));
            }
        return result;
    }

    // Declared in this order so that destruction, which runs backwards, drops this hold on the
    // score before the host goes.
    juce::File kitRoot;
    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
};

struct SimulatedNotesAndChordsTest : ::testing::Test
{
    CallOutcome run (const juce::String& body) { return stage.run (body); }

    // googletest builds a new fixture for each test, so changes made to this score do not reach
    // the next test.
    Stage stage;
};

TEST_F (SimulatedNotesAndChordsTest, AChordSymbolAnswersWhatTheDescriptionGives)
{
    // The return inside the loop ends the script at the first chord symbol. The pitches come back
    // as described, with the bass 56 below the root 58.
    const auto outcome = run ("bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\n"
                              "for each GuitarFrame gf in bar {\n"
                              "s = gf.CopyOutSuffixes();\np = gf.GetChromaticPitchesOfChordInClosePosition(True);\n"
                              "return gf.ChordNameAsPlainText & '|' & gf.Position & '|' & gf.ChromaticRoot & ',' & gf.DiatonicRoot"
                              " & ',' & gf.ChromaticBass & ',' & gf.DiatonicBass & '|' & s.Join(',') & '|' & p.Join(',');\n}");
    ASSERT_TRUE (outcome.succeeded()) << outcome.error.toString();
    EXPECT_EQ (outcome.result.toString(), "Bbm7/Ab|256|58,34,56,33|m,7|56,58,61,65");
}

TEST_F (SimulatedNotesAndChordsTest, FactsTheDescriptionLeavesOutStopTheScript)
{
    // The symbol's text is "F", a name that could be worked out, but a described symbol answers
    // only with facts its description states. These reads cover a root, a bass, the suffixes and
    // the pitches.
    const char* const reads[] { "x = gf.ChromaticRoot;", "x = gf.DiatonicBass;", "x = gf.CopyOutSuffixes();",
                                "x = gf.GetChromaticPitchesOfChordInClosePosition(True);" };
    for (const auto* read : reads)
    {
        const auto outcome = run (juce::String ("for each GuitarFrame gf in Sibelius.ActiveScore.NthStaff(2).NthBar(2) {\n")
                                  + read + "\n}");
        EXPECT_EQ (outcome.status, CallOutcome::Status::failed) << read;
        // Looking for this word ties the failure to the missing fact; a mistake in the script
        // would fail as well.
        EXPECT_TRUE (outcome.error.toString().contains ("description")) << outcome.error.toString();
    }
    // Only the answer for True is known.
    const auto withFalse = run ("for each GuitarFrame gf in Sibelius.ActiveScore.NthStaff(1).NthBar(1) {\n"
                                "x = gf.GetChromaticPitchesOfChordInClosePosition(False);\n}");
    EXPECT_EQ (withFalse.status, CallOutcome::Status::failed);
}

TEST_F (SimulatedNotesAndChordsTest, AddNoteJoinsAChordWritesOverRestsAndStopsPastTheBar)
{
    // The arguments are position, pitch and duration, then optionally tied and voice. The bar is
    // 1024 long, so a note at 768 may last 256 but not 512, which would end at 1280. Pitch 128 is
    // refused because 127 is the highest.
    const struct
    {
        const char* call;
        bool succeeds;
        // The whole bar after the call. Refused calls list the bar as described, which shows that
        // they changed nothing.
        juce::StringArray after;
    } cases[] {
        // Same place and length: one more note of that chord, kept lowest first.
        { "bar.AddNote(0, 55, 512)", true, { "0:512:55 60", "512:256:", "768:256:64" } },
        // Over the rest: the rest goes.
        { "bar.AddNote(512, 67, 256)", true, { "0:512:60", "512:256:67", "768:256:64" } },
        // In another voice nothing is in the way.
        { "bar.AddNote(256, 48, 256, False, 2)", true, { "0:512:60", "256:256:48", "512:256:", "768:256:64" } },
        // Across the half note: added as given, overlapping it.
        { "bar.AddNote(256, 67, 256)", true, { "0:512:60", "256:256:67", "512:256:", "768:256:64" } },
        // Past the bar line: refused.
        { "bar.AddNote(768, 67, 512)", false, { "0:512:60", "512:256:", "768:256:64" } },
        { "bar.AddNote(0, 128, 256)", false, { "0:512:60", "512:256:", "768:256:64" } },
    };
    for (const auto& c : cases)
    {
        // A new stage for each case, because the expected bars start from the described one and
        // would be wrong after an earlier AddNote.
        auto fresh = std::make_unique<Stage>();
        const auto outcome = fresh->run (juce::String ("bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\nn = ") + c.call
                                         + ";\nreturn n.Pitch;");
        EXPECT_EQ (outcome.succeeded(), c.succeeds) << c.call << ": " << outcome.error.toString();
        EXPECT_EQ (fresh->noteRests (1, 1), c.after) << c.call;
    }
}
TEST_F (SimulatedNotesAndChordsTest, NotesAreWalkedDeletedAndRespelt)
{
    // The notes are collected before anything is deleted, and the deletion stands outside the loop
    // because a bar may not lose notes while it is walked. The new note goes into voice 2, so it
    // leaves the voice 1 objects alone.
    const auto outcome = run ("bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\nfound = CreateSparseArray();\n"
                              "for each NoteRest nr in bar {\nfor each n in nr {\nfound.Push(n.Pitch & ':' & n.DiatonicPitch);\n}\n}\n"
                              "first = bar.NthBarObject(0);\nfirst[0].Delete();\n"
                              "n = bar.AddNote(256, 61, 256, False, 2);\nsharp = n.DiatonicPitch;\nn.DiatonicPitch = 36;\n"
                              "return found.Join(',') & '|' & sharp & '|' & n.DiatonicPitch;");
    ASSERT_TRUE (outcome.succeeded()) << outcome.error.toString();
    // C4 is 35; C#4 is spelt with a sharp until a script spells it D-flat.
    EXPECT_EQ (outcome.result.toString(), "60:35,64:37|35|36");
    // Taking the only note from the half note leaves a rest of the same place and length,
    // "0:512:", instead of removing the object.
    EXPECT_EQ (stage.noteRests (1, 1), juce::StringArray ({ "0:512:", "256:256:61", "512:256:", "768:256:64" }));

    // Step 38 is F4, whose natural pitch is 65; pitch 60 lies five semitones below, further than a
    // double flat reaches. Step -1 is below the range.
    const char* const wrongSpellings[] { "n.DiatonicPitch = 38;", "n.DiatonicPitch = -1;" };
    for (const auto* spelling : wrongSpellings)
        EXPECT_EQ (run (juce::String ("n = Sibelius.ActiveScore.NthStaff(1).NthBar(2).AddNote(0, 60, 256);\n") + spelling).status,
                   CallOutcome::Status::failed)
            << spelling;

    // The bar now begins with a rest, so the first note the inner loop meets is the 61 at 256.
    // Walking a note-rest inside the bar's loop still counts as walking the bar.
    const auto walking = run ("for each NoteRest nr in Sibelius.ActiveScore.NthStaff(1).NthBar(1) {\nfor each n in nr {\nn.Delete();\n}\n}");
    EXPECT_EQ (walking.status, CallOutcome::Status::failed);
    EXPECT_TRUE (walking.error.toString().contains ("while a for each walks that bar")) << walking.error.toString();
}

// A new chord symbol is read from its name by the stand-in's own table; a name it cannot read
// gives null and adds nothing.
TEST_F (SimulatedNotesAndChordsTest, AddGuitarFrameReadsTheNameItIsGiven)
{
    // Expected text is name, position, root and bass as pitch and step, suffixes, then pitches.
    // Without a slash the bass repeats the root; in "Dm7/A" the bass is the A below, 45 and step
    // 26, and it leads the pitches. An accidental belongs to the root first, so "Cb5" is C flat
    // with suffix "5". The slash in "C6/9" stays in the suffix because no note name follows it.
    const std::pair<const char*, const char*> cases[] {
        { "C", "C|512|48,28,48,28||48,52,55" },
        { " Bb7 ", "Bb7|512|58,34,58,34|7|58,62,65,68" },
        { "F#m7b5", "F#m7b5|512|54,31,54,31|m7,b5|54,57,60,64" },
        { "Dm7/A", "Dm7/A|512|50,29,45,26|m7|45,50,53,57,60" },
        { "C6/9", "C6/9|512|48,28,48,28|6/9|48,50,52,55,57" },
        { "Gsus4(add9)", "Gsus4(add9)|512|55,32,55,32|sus4,add9|55,57,60,62" },
        { "C/E", "C/E|512|48,28,40,23||40,48,52,55" },
        { "Cb5", "Cb5|512|47,28,47,28|5|47,54" },
        { "Hm7", "null" },
        { "C7x", "null" },
        { "c", "null" },
        { "C/H", "null" },
        { "", "null" },
    };
    for (const auto& [name, expected] : cases)
    {
        SCOPED_TRACE (name);
        // The script deletes the symbol it added, so the count must come back to this value for
        // readable names and for unreadable ones.
        const auto before = stage.score->getModel().findBar (2, 1)->objects.size();
        // The answer is put together before gf.Delete(), while the symbol is still in the bar.
        const auto outcome = run (juce::String ("bar = Sibelius.ActiveScore.NthStaff(2).NthBar(1);\n"
                                                "gf = bar.AddGuitarFrame(512, '") + name + "');\n"
                                  "if (gf = null) {\nreturn 'null';\n}\n"
                                  "s = gf.CopyOutSuffixes();\np = gf.GetChromaticPitchesOfChordInClosePosition(True);\n"
                                  "result = gf.ChordNameAsPlainText & '|' & gf.Position & '|' & gf.ChromaticRoot & ',' & gf.DiatonicRoot"
                                  " & ',' & gf.ChromaticBass & ',' & gf.DiatonicBass & '|' & s.Join(',') & '|' & p.Join(',');\n"
                                  "gf.Delete();\nreturn result;");
        ASSERT_TRUE (outcome.succeeded()) << outcome.error.toString();
        EXPECT_EQ (outcome.result.toString(), expected);
        EXPECT_EQ (stage.score->getModel().findBar (2, 1)->objects.size(), before);
    }
    // A position past the bar's end stops the script even with a good name, unlike an unreadable
    // name, which only gives null.
    EXPECT_EQ (run ("Sibelius.ActiveScore.NthStaff(2).NthBar(1).AddGuitarFrame(1100, 'C');").status, CallOutcome::Status::failed);
}

TEST_F (SimulatedNotesAndChordsTest, ASymbolKeepsItsLook)
{
    // The colour and its alpha are set between Select and Deselect, and the draw order after it.
    // The values are then read through m, found by walking the bar, so they must have reached the
    // score and not just the object s.
    const auto outcome = run ("bar = Sibelius.ActiveScore.NthStaff(1).NthBar(2);\n"
                              "s = bar.AddSymbol(256, 720);\nbefore = s.Color & ',' & s.ColorAlpha & ',' & s.DrawOrder;\n"
                              "s.Dx = 0;\ns.Dy = -96;\ns.UsesMagneticLayout = SuppressDodge;\ns.Select();\ns.Color = 16711680;\n"
                              "s.ColorAlpha = 128;\ns.Deselect();\ns.DrawOrder = 32;\nfound = '';\n"
                              "for each SymbolItem m in bar {\nfound = m.Type & '@' & m.Position & ' ' & m.Dy & ' ' & m.Color & ' '"
                              " & m.ColorAlpha & ' ' & m.DrawOrder & ' ' & m.UsesMagneticLayout;\n}\nreturn before & '|' & found;");
    ASSERT_TRUE (outcome.succeeded()) << outcome.error.toString();
    EXPECT_EQ (outcome.result.toString(), "0,255,0|SymbolItem@256 -96 16711680 128 32 SuppressDodge");
    // A reference to the bar's own list, so the symbol added further down shows up in it too.
    const auto& objects = stage.score->getModel().findBar (1, 2)->objects;
    ASSERT_EQ (objects.size(), 1u);
    EXPECT_EQ (objects[0]->symbolIndex, 720);

    // -1 stands before the bar's first beat, where key signatures go; anything further out stops.
    EXPECT_EQ (run ("Sibelius.ActiveScore.NthStaff(1).NthBar(2).AddSymbol(-2, 720);").status, CallOutcome::Status::failed);
    EXPECT_TRUE (run ("Sibelius.ActiveScore.NthStaff(1).NthBar(2).AddSymbol(-1, 259);").succeeded());
    // The new symbol comes first in the list although it was added last, since objects are kept by
    // position: -1 stands before 256.
    EXPECT_EQ (objects.front()->position, -1);
    // Object 0 is the symbol at -1. Once deleted, it can no longer be written to.
    EXPECT_EQ (run ("s = Sibelius.ActiveScore.NthStaff(1).NthBar(2).NthBarObject(0);\ns.Delete();\ns.DrawOrder = 1;").status,
               CallOutcome::Status::failed);
}
} // namespace simulated_notes_chords_test
} // namespace
