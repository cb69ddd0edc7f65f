/*
 * Checks how a simulated score behaves when scripts read, change, select, undo and close it. The
 * fixture opens one described score on the host's desk, and a test either runs a single script
 * body or loads a plug-in with several methods and calls them in turn. Script results show what a
 * plug-in would see, while the model and the desk show what was stored, such as undo steps,
 * commands and selections. Many tests also expect a script to stop, because a call the host would
 * not accept must fail here as well. The tests count on the order of the described bar's objects:
 * the note-rest, then "one", then "two".
 */
#include "standin/host/StandinHost.h"
#include "standin/score/ScoreDescriptionLoader.h"

#include <gtest/gtest.h>

namespace
{
namespace simulated_score_test
{
namespace
{
using standin::CallOutcome;

// A stand-in host (no installed plug-ins) with one described score and a test plug-in "T"
// whose methods are given as text.
struct SimulatedScoreTest : ::testing::Test
{
    SimulatedScoreTest()
    {
        const auto kitRoot = juce::File::createTempFile ("kit");
        folders.add (kitRoot);
        // The host comes with a score of its own besides the one opened below; it matters when the
        // described score is closed.
        host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { kitRoot.getChildFile ("Plugins/Noxara") });
        standin::ScoreModel model;
        juce::String error;
        // Only bar 1 has objects. NthBarObject counts from 0, so 0 is the note-rest, 1 is "one"
        // and 2 is "two" at 256. Bar 2 stays empty for tests that need a bar with nothing in it.
        EXPECT_TRUE (standin::ScoreDescriptionLoader::loadText (R"({"bars": [{}, {}], "staves": [{"bars": [{"bar": 1,
            "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 60}]}],
            "texts": [{"pos": 0, "text": "one"}, {"pos": 256, "text": "two"}]}]}]})", "d", model, error)) << error;
        // Opening puts this score in front, so Sibelius.ActiveScore in the scripts means this one.
        score = host->getDesk().open (std::move (model));
    }

    ~SimulatedScoreTest() override
    {
        for (auto& f : folders)
            f.deleteRecursively();
    }

    // Replaces the whole plug-in "T" with a single method Go. Tests that need several methods, or
    // values kept between calls, load "T" themselves.
    CallOutcome run (const juce::String& body)
    {
        const auto problems = host->getScriptHost().loadPlugin ("T", "{\n\tGo \"() {\n" + body + "\n}\"\n}\n");
        EXPECT_TRUE (problems.isEmpty()) << problems[0].toString();
        return host->call ("T", "Go");
    }

    juce::Array<juce::File> folders;
    std::unique_ptr<standin::StandinHost> host;
    // Shares ownership of the opened score, so a test can still look at its model after scripts
    // have run.
    std::shared_ptr<standin::SimulatedScore> score;
};

TEST_F (SimulatedScoreTest, DeletingWhileWalkingABarStopsTheScript)
{
    // The first Delete already stops the script, because removing an object would shift the list
    // the loop is walking.
    const auto walking = run ("bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\n"
                              "for each Text t in bar {\nt.Delete();\n}");
    EXPECT_EQ (walking.status, CallOutcome::Status::failed);
    EXPECT_TRUE (walking.error.toString().contains ("while a for each walks that bar")) << walking.error.toString();

    // The way that works: collect the texts in an array, let the walk over the bar end, then
    // delete while walking the array. Both texts go and the note-rest stays, hence the count of 1.
    const auto collected = run ("bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\nold = CreateSparseArray();\n"
                                "for each Text t in bar {\nold.Push(t);\n}\n"
                                "for each t in old {\nt.Delete();\n}\nreturn bar.BarObjectCount;");
    ASSERT_TRUE (collected.succeeded()) << collected.error.toString();
    EXPECT_EQ (collected.result, juce::var (1));
}

TEST_F (SimulatedScoreTest, AClosedScoreAndItsObjectsAreNoLongerValid)
{
    // The three methods share the bar and the score through Self._property, which outlives a
    // single call. They are loaded once, so the objects Keep stores are the ones Check and Use
    // meet after the score is closed.
    host->getScriptHost().loadPlugin ("T", "{\n\tKeep \"() {\nSelf._property:bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\n"
                                           "Self._property:score = Sibelius.ActiveScore;\nreturn IsValid(Self._property:bar);\n}\"\n"
                                           "\tCheck \"() {\nreturn IsValid(Self._property:bar) or IsValid(Self._property:score);\n}\"\n"
                                           "\tUse \"() {\nbar = Self._property:bar;\nreturn bar.BarObjectCount;\n}\"\n}\n");
    EXPECT_EQ (host->call ("T", "Keep").result, juce::var (true));
    host->getDesk().close (*score);
    // The two checks are joined by "or", so false means that neither the bar nor the score is
    // valid.
    EXPECT_EQ (host->call ("T", "Check").result, juce::var (false));
    // Asking IsValid is allowed on a dead object, but reading one of its properties stops the
    // script.
    EXPECT_EQ (host->call ("T", "Use").status, CallOutcome::Status::failed);
    EXPECT_EQ (host->getDesk().getActive(), &host->getScore()) << "the other score is in front";
}

TEST_F (SimulatedScoreTest, EachRemoteCallThatChangesTheScoreIsOneUndoStep)
{
    // Rename makes two changes in one call, so counting steps tells a step for each call from a
    // step for each change.
    host->getScriptHost().loadPlugin ("T", "{\n\tRename \"(name) {\nSibelius.ActiveScore.NthStaff(1).ShortInstrumentName = name;\n"
                                           "Sibelius.ActiveScore.NthStaff(1).FullInstrumentName = name;\n}\"\n"
                                           "\tLook \"(x) {\nreturn Sibelius.ActiveScore.NthStaff(1).FullInstrumentName;\n}\"\n"
                                           "\tUndo \"(x) {\nSibelius.Execute('undo');\n}\"\n}\n");
    // Undo steps are bounded by the begin and end calls. The outcome is held in a variable so that
    // endRemoteCall runs before it is returned, also when the script failed.
    auto invoke = [this] (const char* method, juce::var arg) {
        host->getDesk().beginRemoteCall();
        auto outcome = host->call ("T", method, { arg });
        host->getDesk().endRemoteCall();
        return outcome;
    };
    invoke ("Rename", "A");
    invoke ("Look", {});
    invoke ("Rename", "B");
    // Rename "A" and Rename "B" make one step each, and the Look between them adds none.
    EXPECT_EQ (score->undoSteps.size(), 2u) << "two names in each call, and a look changes nothing";
    // Undo runs between the same begin and end calls but must not record a step of its own, or the
    // next Undo would only take back this one. The name goes from "B" to "A" here and to the
    // described empty name with the second Undo.
    invoke ("Undo", {});
    EXPECT_EQ (invoke ("Look", {}).result, juce::var ("A"));
    invoke ("Undo", {});
    EXPECT_EQ (invoke ("Look", {}).result, juce::var (""));
    const auto nothingLeft = invoke ("Undo", {});
    EXPECT_EQ (nothingLeft.status, CallOutcome::Status::failed);
    // Two steps were undone. The Look calls in between did not clear the redo list, and the failed
    // third Undo did not add to it.
    EXPECT_EQ (score->redoSteps.size(), 2u);
}
} // namespace

TEST_F (SimulatedScoreTest, AddGraphicTakesOnlySvgFilesAndGivesNoObject)
{
    // The files must lie under the host's user folder, which may not exist yet.
    const auto folder = host->getUserFolder();
    folder.createDirectory();
    folder.getChildFile ("d.svg").replaceWithText ("<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    folder.getChildFile ("d.txt").replaceWithText ("not a drawing");
    // Gives the full path in single quotes, ready to paste into a script.
    const auto path = [&] (const char* name) { return "'" + folder.getChildFile (name).getFullPathName() + "'"; };

    // There are three kinds of answer. A good file gives true; a missing file or one that is not
    // SVG gives false and the script goes on; a position past 1024 or a path that is not absolute
    // stops it.
    const struct
    {
        juce::String call;
        juce::var answer; // void: the script stops
    } cases[] {
        { "bar.AddGraphic(" + path ("d.svg") + ", 256, False, -2.5, 16, 1.3)", true },
        { "bar.AddGraphic(" + path ("missing.svg") + ", 0)", false },
        { "bar.AddGraphic(" + path ("d.txt") + ", 0)", false },
        { "bar.AddGraphic(" + path ("d.svg") + ", 1025)", {} },
        { "bar.AddGraphic('d.svg', 0)", {} },
    };
    for (const auto& c : cases)
    {
        const auto outcome = run ("bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\nreturn " + c.call + ";");
        // A default juce::var is void, which is how {} in the table asks for a failure.
        if (c.answer.isVoid())
            EXPECT_EQ (outcome.status, CallOutcome::Status::failed) << c.call;
        else
            EXPECT_EQ (outcome.result, c.answer) << c.call << " " << (int) outcome.status << outcome.error.toString();
    }

    // Only the first call placed a graphic, after every object at its position ("two" too).
    const auto kept = run ("bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\ng = bar.NthBarObject(3);\n"
                           "return g.Type & ' ' & g.Position & ' ' & g.Dx & ' ' & g.Dy & ' ' & bar.NthBarObject(2).Type & ' ' & bar.BarObjectCount;");
    // The graphic shares position 256 with "two" and still comes after it, so it is object 3 of 4.
    // Its -2.5 and 16 are read back as Dx and Dy.
    EXPECT_EQ (kept.result, juce::var ("Graphic 256 -2.5 16 Text 4")) << kept.error.toString();
    EXPECT_EQ (score->getModel().findBar (1, 1)->objects[3]->scale, 1.3);
}

TEST_F (SimulatedScoreTest, RotateCommandsTurnOnlyGraphicsSelectedAsObjects)
{
    // The graphics and the selection are written straight into the model, so this test does not
    // depend on AddGraphic or on the selection calls.
    auto& model = score->getModel();
    standin::ScoreModel::BarObject graphic;
    graphic.kind = standin::ScoreModel::Kind::graphic;
    auto selected = model.addObject (1, 1, graphic);
    auto inPassage = model.addObject (1, 2, graphic);
    // The passage covers bar 2, where the second graphic stands. The first graphic is marked as an
    // object of its own in bar 1, so the two ways of being selected can be told apart.
    model.selection = { true, 2, 2, 1, 1, 0, 1024, { 1 } };
    selected->selected = true;

    // Two turns of 270 make 540, and the rotation is kept below 360: 540 - 360 = 180.
    ASSERT_TRUE (run ("Sibelius.Execute('graphic_rotate_270');\nSibelius.Execute('graphic_rotate_270');").succeeded());
    EXPECT_EQ (selected->rotation, 180);
    // 180 + 90 = 270. The spacing command is known and recorded but turns nothing.
    ASSERT_TRUE (run ("Sibelius.Execute('graphic_rotate_90');\nSibelius.Execute('optimize_staff_spacing');").succeeded());
    EXPECT_EQ (selected->rotation, 270);
    EXPECT_EQ (inPassage->rotation, 0);
    // The desk records accepted commands in the order they came, repeats included.
    EXPECT_EQ (host->getDesk().commands, juce::StringArray ({ "graphic_rotate_270", "graphic_rotate_270", "graphic_rotate_90",
                                                              "optimize_staff_spacing" }));

    // A command the stand-in does not know would pass unseen: it stops the script instead.
    EXPECT_EQ (run ("Sibelius.Execute('graphic_rotate_180');").status, CallOutcome::Status::failed);
}

// The extra staff of a keyboard or a harp is the lower staff of its grand staff, in the bass
// clef; other instruments' extra staves keep the clef of the staff they were added to.
TEST_F (SimulatedScoreTest, AnExtraStaffBelowTakesTheClefOfItsInstrumentsLowerStaff)
{
    struct Case { const char* style; const char* clef; };
    const Case cases[] = {
        { "instrument.keyboard.piano", "clef.bass" },
        { "instrument.harp", "clef.bass" },
        { "instrument.wind.flute", "clef.treble" },
        { "instrument.strings.viola", "clef.alto" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.style);
        // One score serves the four cases, so its first staff is given a new instrument and clef
        // each time round.
        auto& model = score->getModel();
        model.staves[0].styleId = c.style;
        // The viola starts in the alto clef, so that copying the clef above can be told from
        // falling back on treble. Wrapping the name in juce::String compares the text and not two
        // pointers.
        model.staves[0].clefStyleId = c.style == juce::String ("instrument.strings.viola") ? "clef.alto" : "clef.treble";
        // Drops the staff the previous case added, so the new one always lands at index 1.
        model.staves.resize (1);
        // The command works from the selection, so the passage on staff 1 must be made first.
        ASSERT_TRUE (run ("score = Sibelius.ActiveScore;\nscore.Selection.SelectPassage(1, 1, 1, 1);\nSibelius.Execute('add_stave_below');")
                         .succeeded());
        ASSERT_EQ (model.staves.size(), 2u);
        EXPECT_EQ (model.staves[1].clefStyleId, juce::String (c.clef));
        EXPECT_TRUE (model.staves[1].sharesInstrumentAbove);
    }
}

TEST_F (SimulatedScoreTest, FoldersAreMadeOnlyInsideTheSandbox)
{
    // Neither "Made" nor "Deeper" exists yet, so one CreateFolder call has to make both. The
    // folder's Name is its full path.
    const auto inside = host->getUserFolder().getChildFile ("Made/Deeper").getFullPathName();
    EXPECT_EQ (run ("return Sibelius.FolderExists('" + inside + "');").result, juce::var (false));
    const auto made = run ("f = Sibelius.CreateFolder('" + inside + "');\nreturn f.Name;");
    EXPECT_EQ (made.result, juce::var (inside)) << made.error.toString();
    EXPECT_EQ (run ("return Sibelius.FolderExists('" + inside + "');").result, juce::var (true));

    // A folder that cannot be made gives something that is not an object, and the script goes on;
    // a path outside the sandbox stops it.
    host->getUserFolder().getChildFile ("file").replaceWithText ("x"); // in the way of a folder
    const auto blocked = run ("return IsObject(Sibelius.CreateFolder('" + host->getUserFolder().getChildFile ("file").getFullPathName() + "'));");
    EXPECT_EQ (blocked.result, juce::var (false)) << blocked.error.toString();

    // The path begins in /tmp, but its ".." leads to /outside, so it is judged by where it ends.
    EXPECT_EQ (run ("Sibelius.CreateFolder('/tmp/../outside');").status, CallOutcome::Status::failed);
    // A relative path stops the script even where it would only be looked up.
    EXPECT_EQ (run ("Sibelius.FolderExists('relative');").status, CallOutcome::Status::failed);
}

TEST_F (SimulatedScoreTest, HitPointsStayInTimeOrderAsScriptsChangeThem)
{
    // "late" gets index 0, "early" goes before it at 0, and "also early" follows its equal at 1,
    // which gives "001". Setting the time of points[0] to 5000 moves it behind 3000, to index 2.
    // hp keeps following that point and not the index, so its label and time still read "first"
    // and 5000.
    const auto made = run ("points = Sibelius.ActiveScore.HitPoints;\n"
                           "a = points.CreateHitPoint(3000, 'late');\nb = points.CreateHitPoint(1000, 'early');\n"
                           "c = points.CreateHitPoint(1000, 'also early');\n"
                           "hp = points[0];\nhp.Label = 'first';\nhp.Time = 5000;\n"
                           "return a & b & c & ' ' & hp.Label & ' ' & hp.Time & ' ' & points[2].Label;");
    ASSERT_TRUE (made.succeeded()) << made.error.toString();
    // Equal times keep the order they came in; a new time moves the point to its place.
    EXPECT_EQ (made.result, juce::var ("001 first 5000 first"));
    const auto& points = score->getModel().hitPoints;
    ASSERT_EQ (points.size(), 3u);
    EXPECT_EQ (points[0].label, "also early");
    EXPECT_EQ (points[1].label, "late");

    struct Case
    {
        const char* what;
        const char* body;
    };
    // These run in order on the same three points. The first takes one away, the second still
    // needs one for points[0] and then clears the list, so Remove(3) meets an empty list.
    const Case failures[] = {
        { "a point taken away cannot be written", "points = Sibelius.ActiveScore.HitPoints;\nhp = points[0];\npoints.Remove(0);\nhp.Label = 'x';" },
        { "nor read", "points = Sibelius.ActiveScore.HitPoints;\nhp = points[0];\npoints.Clear();\nreturn hp.Time;" },
        { "no time before the start", "Sibelius.ActiveScore.HitPoints.CreateHitPoint(-1, 'x');" },
        { "no index outside the list", "Sibelius.ActiveScore.HitPoints.Remove(3);" },
    };
    for (const auto& c : failures)
        EXPECT_EQ (run (c.body).status, CallOutcome::Status::failed) << c.what;
}

TEST_F (SimulatedScoreTest, TempoTextsAddedOrDeletedChangeTheTempoAtOnce)
{
    // 120 by default: bar 2 starts at 2000 ms. A hidden "q=60" at 1:512 makes it 3000 ms; a
    // text without a metronome mark, or in another style, changes nothing.
    const auto times = run ("score = Sibelius.ActiveScore;\nbar = score.SystemStaff.NthBar(1);\nt0 = score.GetLocationTime(2, 0);\n"
                            "bar.AddText(0, 'Largo', 'text.system.tempo');\nbar.AddText(0, '~|q=30', 'text.system.plain');\n"
                            "t = bar.AddText(512, '\\\\s12\\\\~|q=60', 'text.system.tempo');\nt.Hidden = True;\n"
                            "t1 = score.GetLocationTime(2, 0);\ntempo = t.CurrentTempo;\nt.Delete();\n"
                            "return t0 & ' ' & t1 & ' ' & tempo & ' ' & score.GetLocationTime(2, 0);");
    ASSERT_TRUE (times.succeeded()) << times.error.toString();
    EXPECT_EQ (times.result, juce::var ("2000 3000 60 2000"));
}

TEST_F (SimulatedScoreTest, ANoteIsSelectedThroughItsNoteRestAndTheViewFollows)
{
    // A note cannot be selected by itself, so the script goes through its ParentNoteRest. The view
    // is moved and the selected state saved in "was" before Clear, which takes both the selection
    // and that state away.
    const auto selected = run ("score = Sibelius.ActiveScore;\nn = score.NthStaff(1).NthBar(1).NthBarObject(0)[0];\n"
                               "n.ParentNoteRest.Select();\nwas = n.ParentNoteRest.Selected;\n"
                               "Sibelius.MoveActiveViewToSelection();\nscore.Selection.Clear();\n"
                               "return was and (not n.ParentNoteRest.Selected);");
    ASSERT_TRUE (selected.succeeded()) << selected.error.toString();
    EXPECT_EQ (selected.result, juce::var (true));
    EXPECT_EQ (host->getDesk().viewMovesToSelection, 1);
    // Moving the view has its own counter and is not recorded among the Execute commands.
    EXPECT_TRUE (host->getDesk().commands.isEmpty());
}

// What the host's language guide does not give its objects stops the script with an error
// naming the member, so that a script passing here does not stop inside the host.
TEST_F (SimulatedScoreTest, MembersTheHostLacksStopTheScript)
{
    // Script openings that put one object of bar 1 into a variable; the cases below add the line
    // that must stop.
    const juce::String note ("n = Sibelius.ActiveScore.NthStaff(1).NthBar(1).NthBarObject(0)[0];\n");
    const juce::String noteRest ("nr = Sibelius.ActiveScore.NthStaff(1).NthBar(1).NthBarObject(0);\n");
    const juce::String text ("t = Sibelius.ActiveScore.NthStaff(1).NthBar(1).NthBarObject(1);\n");
    struct Case
    {
        // The error is a part of the message, enough to show that the intended rule stopped the
        // script and not some other mistake.
        juce::String script, error;
    };
    // The rows cover missing members, read-only and out-of-range values, wrong argument counts,
    // unknown commands and loops over types that a bar or a selection does not offer. Text colour
    // needs a selected object. Some rows have a working twin in the documented script below, such
    // as AccidentalStyle 4 here and 2 there, or Transpose with four arguments here and two there.
    const Case cases[] {
        { note + "n.Select();", "a Note object has no method Select" },
        { note + "n.Deselect();", "a Note object has no method Deselect" },
        { note + "x = n.Selected;", "a Note object has no property Selected" },
        { note + "n.SetPlayedOnNthPass(1, False);", "a Note object has no method SetPlayedOnNthPass" },
        { note + "n.Accidental = 1;", "the property Accidental of a Note object can only be read" },
        { note + "n.AccidentalType = 2;", "a Note object has no property AccidentalType" },
        { note + "n.AccidentalStyle = 4;", "4 is not an accidental style" },
        { noteRest + "x = nr.PlayedOnNthPass(1);", "a NoteRest object has no method PlayedOnNthPass" },
        { noteRest + "nr.Transpose(1, 5, False, False);", "wrong number of arguments for NoteRest.Transpose" },
        { text + "t.Alpha = 0.5;", "a Text object has no property Alpha to set" },
        { text + "t.DrawOrder = 931;", "Text.DrawOrder: 931 is outside 0 to 32" },
        { text + "t.DrawOrder = -1;", "Text.DrawOrder: -1 is outside 0 to 32" },
        { text + "t.ColorAlpha = 256;", "Text.ColorAlpha: 256 is outside 0 to 255" },
        { text + "t.Color = 16711680;", "Text.Color: the object must be selected" },
        { text + "t.ColorAlpha = 128;", "Text.ColorAlpha: the object must be selected" },
        { "Sibelius.ActiveScore.Save();", "wrong number of arguments for Score.Save" },
        { "Sibelius.Execute('go_to_selection');", "no command go_to_selection" },
        { "Sibelius.ActiveScore.NthStaff(1).NthBar(1).BreakType = 9;", "9 is not a break type" },
        { "Sibelius.CloseAllWindowsForScore(Sibelius.ActiveScore, True);", "the host would ask whether to save" },
        { "for each Staff s in Sibelius.ActiveScore.Selection {\nx = s;\n}", "for each Staff in a selection" },
        { "for each Bar b in Sibelius.ActiveScore.Selection {\nx = b;\n}", "for each Bar in a selection" },
        { "for each Note n in Sibelius.ActiveScore.Selection {\nx = n;\n}", "for each Note in a selection" },
        { "for each Note n in Sibelius.ActiveScore.NthStaff(1).NthBar(1) {\nx = n;\n}", "for each Note in a bar" },
    };
    for (const auto& c : cases)
    {
        const auto outcome = run (c.script);
        EXPECT_EQ (outcome.status, CallOutcome::Status::failed) << c.script;
        EXPECT_TRUE (outcome.error.toString().contains (c.error)) << c.script << "\n" << outcome.error.toString();
    }
    // The refused colour writes left the text's colour at 0, and the refused close left the score
    // open.
    EXPECT_EQ (score->getModel().findBar (1, 1)->objects[1]->color, 0);
    EXPECT_FALSE (score->getModel().closed);

    // The documented forms of the same.
    const auto documented = run (noteRest + text + "nr.SetPlayedOnNthPass(1, False);\nplays = nr.GetPlayedOnNthPass(1);\n"
                                 "nr.Transpose(1, 5);\nt.Select();\nt.Color = 16711680;\nt.ColorAlpha = 128;\nt.DrawOrder = 32;\n"
                                 "t.Deselect();\nnr[0].AccidentalStyle = 2;\nheard = 'plays';\nif (not plays) {\nheard = 'silent';\n}\n"
                                 "return heard & ' ' & nr[0].Name & ' ' & t.Color & ' ' & t.ColorAlpha & ' ' & t.DrawOrder;");
    ASSERT_TRUE (documented.succeeded()) << documented.error.toString();
    EXPECT_EQ (documented.result, juce::var ("silent D4 16711680 128 32"));
    EXPECT_EQ (score->getModel().findBar (1, 1)->objects[0]->notes[0]->accidentalStyle, 2);
}

TEST_F (SimulatedScoreTest, AddNoteJoinsTheNoteRestOfItsVoiceOrStopsOutsideItsBar)
{
    // The first note joins the chord at 0 although its length is 128 and the chord's is 256. The
    // other two find no note-rest at their place and make new ones, so the count goes from 3 to 5.
    const auto added = run ("bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\n"
                            "a = bar.AddNote(0, 55, 128, True, 1);\nb = bar.AddNote(512, 67, 256, False, 2);\n"
                            "c = bar.AddNote(768, 69, 256);\n"
                            "return CreateDictionary('a', a.Tied, 'b', b.Tied, 'c', c.Tied, 'count', bar.BarObjectCount);");
    ASSERT_TRUE (added.succeeded()) << added.error.toString();
    // Compared as one line of JSON, so the order of the dictionary's keys is checked as well.
    EXPECT_EQ (juce::JSON::toString (added.result, true), R"({"a": true, "b": false, "c": false, "count": 5})");
    const auto& objects = score->getModel().findBar (1, 1)->objects;
    ASSERT_EQ (objects[0]->notes.size(), 2u);
    EXPECT_EQ (objects[0]->notes[0]->pitch, 55); // lowest first; the chord keeps its duration
    EXPECT_EQ (objects[0]->duration, 256);
    // Objects 0 to 2 are the chord, "one" and "two"; the note added at 512 is next, at index 3.
    EXPECT_EQ (objects[3]->voice, 2);

    // Bar 2 is 1024 long. 900 + 256 = 1156 runs past it, 1024 is already its end, and -1 lies
    // before its start. The others have pitch 128, no length, and voice 5.
    for (const auto* call : { "AddNote(900, 60, 256)", "AddNote(1024, 60, 1)", "AddNote(-1, 60, 1)", "AddNote(0, 128, 1)",
                              "AddNote(0, 60, 0)", "AddNote(0, 60, 256, False, 5)" })
    {
        const auto refused = run (juce::String ("bar = Sibelius.ActiveScore.NthStaff(1).NthBar(2);\nbar.") + call + ";");
        EXPECT_EQ (refused.status, CallOutcome::Status::failed) << call;
        EXPECT_TRUE (refused.error.toString().contains ("Bar.AddNote")) << refused.error.toString();
    }
    // The refusals left nothing half made in the bar.
    EXPECT_TRUE (score->getModel().findBar (1, 2)->objects.empty());
}

TEST_F (SimulatedScoreTest, DeletingAPassageRemovesWhatStartsInsideIt)
{
    // The passage runs from 0 up to but not including 256, so the note-rest and "one" go and "two"
    // at 256 stays. nr is fetched before the deletion so that IsValid can be asked about it
    // afterwards.
    const auto deleted = run ("sel = Sibelius.ActiveScore.Selection;\nsel.SelectPassage(1, 1, 1, 1, 0, 256);\n"
                              "nr = Sibelius.ActiveScore.NthStaff(1).NthBar(1).NthBarObject(0);\nsel.Delete(False);\n"
                              "return IsValid(nr) or sel.IsPassage = False;");
    ASSERT_TRUE (deleted.succeeded()) << deleted.error.toString();
    EXPECT_EQ (deleted.result, juce::var (false));
    // Refers to a list inside the staff that the next script removes, so it must not be used after
    // that.
    const auto& objects = score->getModel().findBar (1, 1)->objects;
    ASSERT_EQ (objects.size(), 1u);
    EXPECT_EQ (objects[0]->text, "two");

    // With True the passage's staves go with everything on them.
    EXPECT_TRUE (run ("Sibelius.ActiveScore.Selection.Delete(True);").succeeded());
    EXPECT_TRUE (score->getModel().staves.empty());
    // The only staff is gone, so there is nothing left to delete and the script stops.
    EXPECT_EQ (run ("Sibelius.ActiveScore.Selection.Delete(True);").status, CallOutcome::Status::failed);
}

// Notes added by a script, spelled and respelled, as the harp script uses them.
TEST_F (SimulatedScoreTest, NotesAreAddedSpelledAndJoinTheirChord)
{
    // The last argument of both AddNote forms is the spelling. Pitch 63 comes in twice, as step 37
    // (Eb) and as step 38 (Fbb), and both stay in the chord because they are spelled differently.
    // Name and pitch are joined without a gap: "Db4" and 61 give "Db461".
    const auto outcome = run ("bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\n"
                              "a = bar.AddNote(256, 61, 128);\n"         // C sharp
                              "b = bar.AddNote(256, 63, 128, False, 1, 37);\n" // E flat joins the chord
                              "c = a.ParentNoteRest.AddNote(63, False, 38);\n" // E flat spelled as F double flat
                              "a.DiatonicPitch = 36;\n"                  // C sharp respelled as D flat
                              "nr = a.ParentNoteRest;\n"
                              "names = '';\n"
                              "for each n in nr {\nnames = names & n.Name & n.Pitch & ' ';\n}\n"
                              "return names & nr.NoteCount;");
    ASSERT_TRUE (outcome.succeeded()) << outcome.error.toString();
    EXPECT_EQ (outcome.result, juce::var ("Db461 Eb463 Fbb463 3"));

    // 1024 is the bar's end, so even a short note cannot start there.
    const auto pastTheEnd = run ("bar = Sibelius.ActiveScore.NthStaff(1).NthBar(1);\nbar.AddNote(1024, 60, 16);");
    EXPECT_EQ (pastTheEnd.status, CallOutcome::Status::failed);
}

TEST_F (SimulatedScoreTest, KeySignaturesReadAsTheHostNamesThem)
{
    // Negative values count flats, so -3 is Eb major. With major false the same count names the
    // minor key: -1 gives D minor where major would give F.
    const std::pair<const char*, const char*> cases[] {
        { "{\"sharps\": 4}", "E major" },  { "{\"sharps\": -3}", "Eb major" },
        { "{\"sharps\": -1, \"major\": false}", "D minor" }, { "{\"sharps\": 7, \"major\": false}", "A# minor" },
    };
    for (const auto& [key, text] : cases)
    {
        standin::ScoreModel model;
        juce::String error;
        // The key of bar 2 is listed before the one of bar 1, so the answer must go by position
        // and not by the order in the description. The replace puts bar 1, position 0 into the
        // case's own braces.
        ASSERT_TRUE (standin::ScoreDescriptionLoader::loadText ("{\"bars\": [{}, {}], \"staves\": [{\"keys\": [{\"bar\": 2, \"pos\": 256, \"sharps\": 0}, "
                                                                + juce::String (key).replace ("{", "{\"bar\": 1, \"pos\": 0, ") + "]}]}", "k", model, error)) << error;
        // Opening brings the new score to the front, so the script reads this one, while the
        // fixture's score stays as it was.
        host->getDesk().open (std::move (model));
        // 255 is the last position under the key of bar 1; from 256 on the new key holds, and no
        // sharps reads as C major.
        const auto outcome = run ("staff = Sibelius.ActiveScore.NthStaff(1);\n"
                                  "return staff.NthBar(2).GetKeySignatureAt(255).AsText & '/' & staff.NthBar(2).GetKeySignatureAt(256).AsText;");
        EXPECT_EQ (outcome.result.toString(), juce::String (text) + "/C major") << key;
    }
}

TEST_F (SimulatedScoreTest, SelectionCommandsActOnObjectsAndTheSelectionComesBack)
{
    // The passage is stored and cleared before the note is selected, so flip and end_beam act on
    // that note alone. Flipping turns the stem weight from -6 to 6. The passage then comes back
    // although another selection was made in between.
    const auto outcome = run ("score = Sibelius.ActiveScore;\nbar = score.NthStaff(1).NthBar(1);\nsel = score.Selection;\n"
                              "nr = bar.NthBarObject(0);\nbefore = nr.Stemweight;\n"
                              "sel.SelectPassage(1, 1);\nsel.StoreCurrentSelection();\nsel.Clear();\n"
                              "nr.Select();\nSibelius.Execute('flip');\nSibelius.Execute('end_beam');\nsel.RestoreSelection();\n"
                              "passage = 'no';\nif (sel.IsPassage) {\npassage = 'passage';\n}\n"
                              "return before & ' ' & nr.Stemweight & ' ' & passage;");
    ASSERT_TRUE (outcome.succeeded()) << outcome.error.toString();
    EXPECT_EQ (outcome.result, juce::var ("-6 6 passage"));
    // Restoring replaces the current selection, so the note is no longer selected beside the
    // passage.
    EXPECT_FALSE (score->getModel().findBar (1, 1)->objects[0]->selected);
    EXPECT_EQ (score->getModel().findBar (1, 1)->objects[0]->beamCommand, "end_beam");
    EXPECT_EQ (host->getDesk().commands, juce::StringArray ({ "flip", "end_beam" }));
}
} // namespace simulated_score_test
} // namespace
