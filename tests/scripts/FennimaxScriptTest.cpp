/*
 * Drives the NOX_Fennimax script inside a simulated host and checks what it leaves in the score,
 * on disk and in its replies. A selection goes through addStemFromSelection into tag texts in bar
 * 1; exportStems turns those tags back into a selection and a rendered sound file. A test
 * therefore has to tag staves before it can export them. The score model, its selection and the
 * stem folder are shared by the steps of a test, so each call works on what the calls before it
 * left behind.
 */
#include "engine/state/EngineInstall.h"
#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "standin/host/StandinHost.h"
#include "standin/score/SimulatedSelection.h"
#include "support/FakeActionSender.h"
#include "support/SoundFileTools.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace fennimax_script_test
{
using standin::ScoreModel;

// The stem export script and the engine installed as setup mode does, and the stand-in with
// the four-staff serenade open (Fl., Vln. I, Vc., S.D.); stems go to a folder in the host's
// sandbox.
struct FennimaxScriptTest : ::testing::Test
{
    // The order matters: the plug-ins are installed before the host is built and asked to load
    // them, and the score opens after that. Failures are reported with ADD_FAILURE and EXPECT,
    // because the ASSERT macros return from the function and cannot be used in a constructor.
    FennimaxScriptTest()
    {
        quill::test::FakeActionSender sender;
        ProductRegistry registry;
        ProductMgr products (sender, registry);
        products.installPlgFilesForProducts ({ "FNX" });
        engine::installEnginePlgFileBeside (KitPaths::getKitRoot().getChildFile ("App/Noxara.app"));
        host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot(), 20240800, false });
        for (const auto& p : host->loadPlugins())
            ADD_FAILURE() << p.toString();
        juce::String error;
        EXPECT_TRUE (host->openScoreFile (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/serenade-in-a.json"), error))
            << error;
        folder = host->getUserFolder().getChildFile ("Scores/Stems");
        EXPECT_TRUE (folder.createDirectory());
    }

    // Looks up the active score on each call, so it needs a score to be open.
    ScoreModel& model() { return host->getDesk().getActive()->getModel(); }

    // Passes the parsed JSON as the single argument. A failed call is recorded as a test failure,
    // but the test goes on with whatever result came back.
    juce::var call (const juce::String& method, const juce::String& json)
    {
        auto outcome = host->call ("NOX_Fennimax", method, { juce::JSON::parse (json) });
        EXPECT_TRUE (outcome.succeeded()) << method << ": " << outcome.error.toString();
        return outcome.result;
    }

    // Replaces any earlier selection with a passage over bars 1 to 2. The staff list is separate
    // from the top and bottom numbers and has to be filled to agree with them: selectStaves (2, 3)
    // gives the list 2, 3.
    void selectStaves (int top, int bottom)
    {
        standin::SimulatedSelection::clear (model());
        model().selection = { true, 1, 2, top, bottom, 0, 1024, {} };
        for (int s = top; s <= bottom; ++s)
            model().selection.staves.push_back (s);
    }

    // The plain texts of a staff's first bar.
    juce::StringArray tags (int staff)
    {
        juce::StringArray found;
        // Reads in bar order and drops the formatting in front of a tag, so tests can compare the
        // tag alone.
        for (auto& o : model().findBar (staff, 1)->objects)
            if (o->kind == ScoreModel::Kind::text)
                found.add (ScoreModel::plainText (o->text));
        return found;
    }

    // An id of 0 sends an empty stem list, which is how a test asks for an export with nothing in
    // it.
    juce::var exportStem (int id, const juce::String& name, const juce::String& format = "Default",
                          const juce::String& depth = "Default", const juce::String& rate = "Default",
                          const juce::String& bitRate = "Default")
    {
        auto* object = new juce::DynamicObject();
        // The var shares ownership of the reference-counted object, so nothing here deletes it,
        // and the raw pointer stays usable while arg lives.
        juce::var arg (object);
        object->setProperty ("exportFolder", folder.getFullPathName());
        juce::Array<juce::var> list;
        if (id != 0)
        {
            auto* entry = new juce::DynamicObject();
            entry->setProperty ("id", id);
            entry->setProperty ("name", name);
            list.add (juce::var (entry));
        }
        // Setting the property copies the array, so the entry has to be in the list by now.
        object->setProperty ("stemList", list);
        object->setProperty ("sampleRate", rate);
        object->setProperty ("bitDepth", depth);
        object->setProperty ("bitRate", bitRate);
        object->setProperty ("audioFormat", format);
        auto outcome = host->call ("NOX_Fennimax", "exportStems", { arg });
        EXPECT_TRUE (outcome.succeeded()) << outcome.error.toString();
        return outcome.result;
    }

    std::unique_ptr<standin::StandinHost> host;
    juce::File folder;
};

TEST_F (FennimaxScriptTest, TagsAreAddedPerStaffAndRemovedPerStem)
{
    // The two selections overlap on staff 2, which must end up with both tags, while staff 1 gets
    // just the first.
    selectStaves (1, 2);
    auto reply = call ("addStemFromSelection", R"({"newStemId":5})");
    // Both sides are printed from parsed values, so spacing does not count but the order of the
    // properties does. The name joins the staff names from top to bottom with a bar sign.
    EXPECT_EQ (juce::JSON::toString (reply, true), juce::JSON::toString (juce::JSON::parse (R"({"stemId":5,"name":"Fl.|Vln. I","staffCount":2})"), true));
    selectStaves (2, 3);
    reply = call ("addStemFromSelection", R"({"newStemId":6})");
    EXPECT_EQ (reply["name"].toString(), "Vln. I|Vc.");
    EXPECT_EQ (tags (1), juce::StringArray ("~[stem_id:5]"));
    EXPECT_EQ (tags (2), juce::StringArray ("~[stem_id:5]", "~[stem_id:6]"));
    for (auto& o : model().findBar (2, 1)->objects)
        if (o->kind == ScoreModel::Kind::text)
        {
            // The raw text is checked here because the tags helper hides the font and size codes
            // that precede the tag.
            EXPECT_EQ (o->position, 0);
            EXPECT_EQ (o->styleId, "text.staff.plain");
            EXPECT_TRUE (o->text == "\\fArial\\\\s32\\~[stem_id:5]" || o->text == "\\fArial\\\\s32\\~[stem_id:6]") << o->text;
        }

    reply = call ("removeStem", R"({"stemId":5})");
    EXPECT_EQ ((int) reply["stemId"], 5);
    EXPECT_TRUE (tags (1).isEmpty());
    EXPECT_EQ (tags (2), juce::StringArray ("~[stem_id:6]"));
    EXPECT_EQ ((int) call ("removeStem", R"({"stemId":5})")["stemId"], 5) << "tags gone already: still answered";

    // Without a selection the request still succeeds, reports 0 staves and writes no tag.
    standin::SimulatedSelection::clear (model());
    reply = call ("addStemFromSelection", R"({"newStemId":7})");
    EXPECT_EQ ((int) reply["staffCount"], 0);
    EXPECT_EQ (tags (4), juce::StringArray());
}

// The host renders under a name of its own (".render" before the extension), never over the
// stem's file, which the application puts in place once the render is complete.
TEST_F (FennimaxScriptTest, ExportSelectsTheTaggedStavesAndTheHostWritesTheFile)
{
    // Tags in staves 2 and 4: the passage covers staff 2's bars, then staff 4 joins.
    selectStaves (2, 2);
    // Two requests with the same id build one stem out of staves that are not neighbours.
    call ("addStemFromSelection", R"({"newStemId":3})");
    selectStaves (4, 4);
    call ("addStemFromSelection", R"({"newStemId":3})");
    // Moves the selection to an untagged staff, so the staves found selected after the export must
    // come from the tags.
    selectStaves (1, 1);

    const auto usersFile = folder.getChildFile ("Strings.aiff");
    // Puts a file under the stem's final name first, to prove that rendering leaves its content
    // alone.
    ASSERT_TRUE (usersFile.replaceWithText ("kept"));
    auto reply = exportStem (3, "Strings");
    EXPECT_EQ (usersFile.loadFileAsString(), "kept");
    const auto file = folder.getChildFile ("Strings.render.aiff");
    EXPECT_EQ (reply["stemId"].toString() + " " + reply["status"].toString() + " " + reply["file"].toString(),
               "3 Exported " + file.getFullPathName());
    // The passage runs to bar 4 although the tags were added with bars 1 to 2 selected, and staff
    // 3 between the two tagged staves stays out.
    const auto& sel = model().selection;
    EXPECT_TRUE (sel.isPassage);
    EXPECT_EQ (sel.firstBar, 1);
    EXPECT_EQ (sel.lastBar, 4);
    EXPECT_EQ (sel.staves, (std::vector<int> { 2, 4 }));
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (quill::test::soxInfo (file, "-t"), "aiff");
    EXPECT_EQ (quill::test::soxInfo (file, "-r") + " " + quill::test::soxInfo (file, "-c") + " " + quill::test::soxInfo (file, "-b"), "44100 2 24");

    struct Case { const char* format; const char* depth; const char* rate; const char* extension; const char* soxi; };
    // The last column lists rate, channels and bits as read back from the written file. A Wav
    // request is expected to arrive as .aiff too, so the first case looks for S-Wav.render.aiff.
    const Case cases[] {
        { "Wav", "16bit", "48khz", ".aiff", "48000 2 16" },
        { "Aiff", "32bit", "44.1khz", ".aiff", "44100 2 32" },
        { "Mp3", "Default", "48khz", ".mp3", "48000 2" },
    };
    for (const auto& c : cases)
    {
        reply = exportStem (3, juce::String ("S-") + c.format, c.format, c.depth, c.rate, "128kbps");
        const auto written = folder.getChildFile (juce::String ("S-") + c.format + ".render" + c.extension);
        EXPECT_EQ (reply["file"].toString(), written.getFullPathName()) << c.format;
        ASSERT_TRUE (written.existsAsFile()) << c.format;
        auto facts = quill::test::soxInfo (written, "-r") + " " + quill::test::soxInfo (written, "-c");
        // MP3 has no fixed sample width, so its expected facts stop after the channel count.
        if (juce::String (c.extension) != ".mp3")
            facts << " " << quill::test::soxInfo (written, "-b");
        EXPECT_EQ (facts, c.soxi) << c.format;
    }
    EXPECT_EQ (quill::test::soxInfo (folder.getChildFile ("S-Mp3.render.mp3"), "-t"), "mp3");
}

TEST_F (FennimaxScriptTest, NamesAndMissingStavesFailOrAreCleaned)
{
    selectStaves (1, 1);
    call ("addStemFromSelection", R"({"newStemId":1})");

    // Slashes and colons are dropped and dots are kept, so "../up/and:away" becomes "..upandaway"
    // and the file stays inside the stem folder.
    auto reply = exportStem (1, "../up/and:away");
    EXPECT_EQ (reply["status"].toString(), "Exported");
    EXPECT_EQ (reply["file"].toString(), folder.getChildFile ("..upandaway.render.aiff").getFullPathName());
    EXPECT_FALSE (folder.getParentDirectory().getChildFile ("up").exists());

    // This name consists of dropped characters alone; nothing remains to name a file, so the stem
    // fails with an empty path.
    reply = exportStem (1, "/:\\");
    EXPECT_EQ (reply["stemId"].toString() + " " + reply["status"].toString() + " [" + reply["file"].toString() + "]", "1 Failed []");
    // No staff carries a tag for stem 2, so there is nothing to select and no file may appear.
    reply = exportStem (2, "Untagged");
    EXPECT_EQ (reply["status"].toString(), "Failed");
    EXPECT_FALSE (folder.getChildFile ("Untagged.render.aiff").exists());

    reply = exportStem (0, "");
    EXPECT_FALSE ((bool) reply);
    // The list holds exactly one message, which also shows that the two failed stems above opened
    // no box.
    EXPECT_EQ (host->getRecords().messageBoxes, juce::StringArray ("No stems found"));
}

TEST_F (FennimaxScriptTest, RunSendsTheScoreFolderAndTheStoredStems)
{
    // The application makes its temp folder at start; the engine writes its files there.
    const auto outbox = KitPaths::getTempDirectory().getChildFile ("hostOutbox.txt");
    ASSERT_TRUE (outbox.getParentDirectory().createDirectory());
    auto run = host->call ("NOX_Fennimax", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    // The line ends right after the last bar sign: no state is stored yet, so that field is empty.
    // Either line ending is accepted.
    EXPECT_TRUE (outbox.loadFileAsString().contains ("FNX.USER_TRIGGER|/Users/me/Scores|\n")
                 || outbox.loadFileAsString().contains ("FNX.USER_TRIGGER|/Users/me/Scores|\r\n"))
        << outbox.loadFileAsString();

    // The text before the bar sign is the key and the rest is the state; the next Run must send
    // that state back unchanged as its last field.
    ASSERT_TRUE (host->call ("Ombra", "StoreScoreState", { "Fennimax|<SCORE_STATE exportFolder=\"/x\"/>" }).succeeded());
    run = host->call ("NOX_Fennimax", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    EXPECT_TRUE (outbox.loadFileAsString().contains ("H2:FNX.USER_TRIGGER|/Users/me/Scores|<SCORE_STATE exportFolder=\"/x\"/>"))
        << outbox.loadFileAsString();
}
} // namespace fennimax_script_test
} // namespace
