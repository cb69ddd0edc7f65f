/*
 * Runs the real Noxara tool through a ProductMgr with a recording fake sender, and checks what it
 * reads, writes and sends. The tool reads its files while it is constructed and writes them while
 * it is destroyed, so the tests put files in place before make() and call shutDownAllProducts()
 * before looking at saved results. The sender, the manager and the files on disk are shared by the
 * steps of a test, which is why several steps clear or delete them first. The last test goes
 * through a whole Kit instead, to follow a quit request from the tool to the kit's callback.
 */
#include "engine/kit/Kit.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "products/nox/editor/Noxara.h"
#include "products/nox/model/KeyEditorState.h"
#include "products/nox/model/SnapSettings.h"

#include "support/FakeActionSender.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace noxara_test
{
namespace
{
using quill::test::readBytes;

// The tool finds these files by itself, so the paths must match its own. The state lies under the
// temp folder, the preferences and the old database under the kit root.
juce::File stateFile() { return quill::test::getTempFolder().getChildFile ("Noxara/nox-state.xml"); }
juce::File preferencesFile() { return quill::test::getKitRoot().getChildFile ("Preferences/Noxara/nox-preferences.xml"); }
juce::File legacyDatabase() { return quill::test::getKitRoot().getChildFile ("Preferences/automation.txt"); }

// The ASSERT macros return from this helper only, so after a failed write the calling test is
// marked as failed but still runs on.
void writeFile (const juce::File& file, const juce::String& text)
{
    // The tool's folder may not exist yet in a fresh test environment. An existing folder counts
    // as success too.
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (file.replaceWithText (text));
}

struct NoxaraTest : ::testing::Test
{
    void TearDown() override
    {
        // Must come before the deletions: destroying the tool writes the state and the
        // preferences, and files written after the clean-up would be read by the next test's tool.
        mgr.shutDownAllProducts();
        stateFile().deleteFile();
        preferencesFile().deleteFile();
        legacyDatabase().deleteFile();
    }

    Noxara& make (KitShellKind kind = KitShellKind::standalone)
    {
        // The shell kind is set before the tool is created, so that the tool comes up under it. To
        // get a fresh tool with another kind, shut the products down first, as the tests below do.
        mgr.setShellKind (kind);
        return *dynamic_cast<Noxara*> (mgr.getOrCreateProduct ("NOX"));
    }

    // The sender and the registry are declared before the manager because its constructor takes
    // both. Members are destroyed in reverse order, so the manager goes first.
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
};

TEST_F (NoxaraTest, ConstructionReadsBothFilesAndDestructionWritesBoth)
{
    // Each file carries its own marker, so a mix-up of the two would show in the values read back.
    writeFile (stateFile(), "<NOX_STATE welcomeWizardFinished=\"1\" marker=\"state\"/>");
    writeFile (preferencesFile(), "<NOX_PREFERENCES marker=\"preferences\"/>");

    auto& tool = make();
    EXPECT_EQ (tool.getNoxState().tree["marker"].toString(), "state");
    EXPECT_EQ (tool.getPreferences().tree["marker"].toString(), "preferences");

    // Only the trees in memory change here. The files are then deleted, so whatever is found after
    // the shutdown was written by it and is not left over from the setup.
    tool.getNoxState().tree.setProperty ("marker", "state 2", nullptr);
    tool.getPreferences().tree.setProperty ("marker", "preferences 2", nullptr);
    ASSERT_TRUE (stateFile().deleteFile() && preferencesFile().deleteFile());
    mgr.shutDownAllProducts();

    EXPECT_TRUE (readBytes (stateFile()).contains ("marker=\"state 2\""));
    EXPECT_TRUE (readBytes (preferencesFile()).contains ("marker=\"preferences 2\""));
}

TEST_F (NoxaraTest, ALegacyAutomationDatabaseIsImportedOnlyWhileNoPreferencesFileExists)
{
    // The tab numbers have a gap and the second entry holds nothing but a label, so the import has
    // to cope with both.
    writeFile (legacyDatabase(), "[tabs]\ntab0={show:true,controlId:1,tabLabel:MOD,colorPreset:Red}\ntab3={tabLabel:SUS}\n");

    auto& tool = make();
    // Read while the tool is still alive, so the text can't come from the write at shutdown.
    const auto written = readBytes (preferencesFile());
    EXPECT_TRUE (written.contains ("tabLabel=\"MOD\"") && written.contains ("tabLabel=\"SUS\""))
        << "the import is written at once: " << written;

    // A second tool finds the file and leaves the database alone, though it says otherwise.
    mgr.shutDownAllProducts();
    writeFile (legacyDatabase(), "[tabs]\ntab0={tabLabel:NEW}\n");
    // Taken after the first tool's shutdown, which may itself have written the file, so a
    // difference can only come from constructing the second tool.
    const auto before = readBytes (preferencesFile());
    auto& again = make();
    EXPECT_EQ (readBytes (preferencesFile()), before) << "nothing written at construction";
    // Looks at the tree in memory as well: an import not yet written would leave the file
    // unchanged and pass the check above.
    EXPECT_FALSE (again.getPreferences().tree.toXmlString().contains ("NEW"));
    juce::ignoreUnused (tool);
}

TEST_F (NoxaraTest, TheArrangementAndTheKeyEditorGetTheirCameraAndSnapSettings)
{
    auto& tool = make();
    const auto arrangement = tool.getNoxState().tree.getChildWithName (ArrangementState::ARRANGEMENT_STATE);
    ASSERT_TRUE (arrangement.isValid());
    EXPECT_TRUE (arrangement.getChildWithName (CameraState::CAMERA_STATE).isValid());
    EXPECT_TRUE (arrangement.getChildWithName (SnapSettings::SNAP_SETTINGS).isValid());

    // A missing child gives an invalid tree, on which further lookups are allowed, so a gap
    // anywhere in the chain ends up at the isValid() check.
    const auto keyEditor = tool.getScore().tree.getChildWithName (ScoreMetaData::SCORE_META_DATA)
                               .getChildWithName (KeyEditorState::KEY_EDITOR_STATE);
    ASSERT_TRUE (keyEditor.isValid());
    EXPECT_TRUE (keyEditor.getChildWithName (CameraState::CAMERA_STATE).isValid());
    EXPECT_TRUE (keyEditor.getChildWithName (SnapSettings::SNAP_SETTINGS).isValid());
    // Comparing two ValueTrees asks whether they refer to the same shared node, so a copy with
    // equal contents would fail here.
    EXPECT_EQ (tool.getKeyEditorContext().laneContext.camera.tree, keyEditor.getChildWithName (CameraState::CAMERA_STATE))
        << "the context shares the score's trees";

    mgr.shutDownAllProducts();
    EXPECT_TRUE (readBytes (stateFile()).contains ("<CAMERA_STATE"));
}

TEST_F (NoxaraTest, TransportCommandsOtherThanPlayAndStopGoOutAsTheyAre)
{
    using Cmd = actions::Transport::Cmd;
    struct Case
    {
        Cmd cmd;
        const char* name;
    };
    // Each name serves both as the trace text and as the action string expected in the request.
    const Case cases[] { { Cmd::Rewind, "Rewind" }, { Cmd::FastForward, "FastForward" },
                         { Cmd::PlayStop, "PlayStop" }, { Cmd::PlayFrom, "PlayFrom" } };

    auto& tool = make();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The sender is shared by the cases. Clearing it makes the count of one, and index 0,
        // refer to this command alone.
        sender.sent.clear();
        tool.sendWsTransport (c.cmd);
        ASSERT_EQ (sender.sent.size(), 1u);
        const auto& sent = sender.sent[0];
        EXPECT_EQ (sent.internalName, "Noxara");
        EXPECT_EQ (sent.method, "transport");
        EXPECT_FALSE (sent.pressureLimited);
        EXPECT_FALSE (sent.hasCallback);
        auto* object = sent.arg.getDynamicObject();
        ASSERT_NE (object, nullptr);
        EXPECT_EQ (object->getProperties().size(), 1) << "only the action, even for PlayFrom";
        EXPECT_EQ (sent.arg["transportAction"].toString(), c.name);
        // Holds for PlayStop and PlayFrom too: sending them does not mark the local transport as
        // playing.
        EXPECT_FALSE (tool.getTransport().isPlaying());
    }

    // No polling started by any of them: nothing more is sent while time passes.
    sender.sent.clear();
    // Timers fire only while the message loop runs, so a plain sleep would not reveal polling.
    quill::test::pumpMessagesFor (250);
    EXPECT_TRUE (sender.sent.empty());
}

TEST_F (NoxaraTest, PlayAndStopGoThroughTheTransportManager)
{
    using Cmd = actions::Transport::Cmd;
    for (const auto kind : { KitShellKind::standalone, KitShellKind::plugin })
    {
        SCOPED_TRACE ((int) kind);
        // Without this the second round would get the standalone tool again. The sender is cleared
        // afterwards, so that requests made during the shutdown are dropped as well.
        mgr.shutDownAllProducts();
        sender.sent.clear();
        auto& tool = make (kind);
        EXPECT_EQ (tool.isVst(), kind == KitShellKind::plugin);

        tool.sendWsTransport (Cmd::Play);
        EXPECT_TRUE (tool.getTransport().isPlaying());
        ASSERT_FALSE (sender.sent.empty());
        EXPECT_EQ (sender.sent[0].arg["transportAction"].toString(), "Play");

        quill::test::pumpMessagesFor (350);
        int polls = 0;
        // A poll is a pressure-limited request other than "transport", which keeps the Play
        // command itself out of the count.
        for (const auto& s : sender.sent)
            polls += s.method != "transport" && s.pressureLimited ? 1 : 0;
        if (kind == KitShellKind::plugin)
            EXPECT_EQ (polls, 0) << "the plug-in shell never polls the play line";
        else
            EXPECT_GE (polls, 2) << "the application polls while playing";

        tool.sendWsTransport (Cmd::Stop);
        EXPECT_FALSE (tool.getTransport().isPlaying());
        // Looks at the last request, since in the standalone shell the polls lie between Play and
        // Stop.
        EXPECT_EQ (sender.sent.back().arg["transportAction"].toString(), "Stop");
    }
}

TEST (NoxaraQuitTest, TheWelcomeManagersQuitReachesTheKernelsQuitPath)
{
    Kit kit (KitShellKind::standalone);
    int quitRequests = 0;
    kit.setRequestQuit ([&] { ++quitRequests; });
    auto* tool = dynamic_cast<Noxara*> (kit.getProductMgr().getOrCreateProduct ("NOX"));
    ASSERT_NE (tool, nullptr);

    // This message must leave the count at 0, so a handler that quit on every message would fail
    // here.
    tool->onMessage (static_cast<WizardManager::MessageType> (3));
    EXPECT_EQ (quitRequests, 0);
    tool->onMessage (WizardManager::quitApplication);
    EXPECT_EQ (quitRequests, 1);
}
} // namespace
} // namespace noxara_test
} // namespace
} // namespace nox
