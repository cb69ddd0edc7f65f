#include "engine/Kit.h"
#include "engine/KitPaths.h"
#include "engine/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "engine/platform/Opener.h"
#include "products/fnx/Fennimax.h"
#include "standin/host/StandinHost.h"
#include "standin/server/HostServer.h"
#include "support/StandinRoad.h"
#include "support/SoundFileTools.h"
#include "support/TestEnvironment.h"
#include "support/ToolScriptHost.h"

#include <gtest/gtest.h>


namespace fnx
{
namespace
{
namespace fennimax_road_test
{

// The stem export tool on the whole road in one process: the kernel and its host link here,
// the stand-in's server on its own thread running the real scripts on the serenade, whose
// file lies in a folder of the host's sandbox.
struct FennimaxRoadTest : ::testing::Test
{
    FennimaxRoadTest()
    {
        host = quill::test::loadToolScripts (kit.getProductMgr(), { "FNX" });
        folder = host->getUserFolder().getChildFile ("Scores/Serenade");
        score = quill::test::openSampleAs (*host, "serenade-in-a.json", folder.getChildFile ("Serenade in A.sib"));
        quill::test::connectToStandin (kit.getComm()->getWebSocketManager(), *host, server, alerts);
        platform::Opener::setInterceptorForTesting ([this] (const juce::File& f) { opened.add (f); });
    }

    ~FennimaxRoadTest() override
    {
        platform::Opener::setInterceptorForTesting (nullptr);
        kit.getComm()->shutDown();
        server.stop();
    }

    Fennimax* openTool()
    {
        const auto run = host->call ("NOX_Fennimax", "Run");
        EXPECT_TRUE (run.succeeded()) << run.error.toString();
        EXPECT_EQ (kit.getComm()->processHostOutbox(), 1);
        return dynamic_cast<Fennimax*> (kit.getProductMgr().findProductByCode ("FNX"));
    }

    juce::ValueTree stemList (Fennimax& tool) { return tool.getScoreState().getChildWithName (FnxScoreState::StemList::type); }

    juce::String statusOf (Fennimax& tool, int id)
    {
        auto stem = FnxScoreState (tool.getScoreState()).findStemById (id);
        return stem ? stem->getTree()[FnxScoreState::Stem::exportStatus].toString() : juce::String ("none");
    }

    void reportErrors()
    {
        for (const auto& e : host->getInvocationErrors())
            ADD_FAILURE() << e.toString();
    }

    Kit kit { KitShellKind::plugin };
    standin::HostServer server;
    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
    juce::StringArray alerts;
    juce::File folder;
    juce::Array<juce::File> opened;
};
} // namespace fennimax_road_test

using fennimax_road_test::FennimaxRoadTest;

TEST_F (FennimaxRoadTest, AStemOfTwoStavesIsExportedAndKeptInTheScore)
{
    auto* tool = openTool();
    ASSERT_NE (tool, nullptr);
    ASSERT_NE (tool->getGadget(), nullptr);
    EXPECT_EQ (tool->getScoreState()[FnxScoreState::exportFolder].toString(), folder.getFullPathName());

    // Staves 1 and 2 selected; the tag goes in, and the stem is stored in the score at once.
    auto& model = score->getModel();
    model.selection = { true, 1, 2, 1, 2, 0, 1024, { 1, 2 } };
    tool->addStemFromSelection();
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return stemList (*tool).getNumChildren() == 1; }, 10000));
    EXPECT_EQ (stemList (*tool).getChild (0)[FnxScoreState::Stem::name].toString(), "Fl_Vln-I");
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return score->otherInformation.contains ("Fl_Vln-I"); }, 10000))
        << score->otherInformation;

    tool->getState().setProperty (FnxState::audioFormat, "Wav", nullptr);
    tool->exportStems();
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return statusOf (*tool, 1) == "Exported"; }, 20000)) << statusOf (*tool, 1);
    reportErrors();
    const auto wav = folder.getChildFile ("Fl_Vln-I.wav");
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false).size(), 1);
    ASSERT_TRUE (wav.existsAsFile());
    EXPECT_EQ (quill::test::soxInfo (wav, "-t") + " " + quill::test::soxInfo (wav, "-r") + " " + quill::test::soxInfo (wav, "-c") + " " + quill::test::soxInfo (wav, "-b"), "wav 44100 2 24");
    EXPECT_EQ (opened, juce::Array<juce::File> { folder });

    tool->getState().setProperty (FnxState::audioFormat, "Mp3", nullptr);
    tool->exportStems();
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return folder.getChildFile ("Fl_Vln-I.mp3").existsAsFile()
                                                              && statusOf (*tool, 1) == "Exported"; }, 20000));
    EXPECT_EQ (quill::test::soxInfo (folder.getChildFile ("Fl_Vln-I.mp3"), "-t"), "mp3");
    EXPECT_EQ (opened.size(), 2);

    // Closing stores the options and the score state, which the next opening brings back.
    tool->getGadget()->onClose();
    EXPECT_TRUE (KitPaths::getTempDirectory().getChildFile ("Fennimax/Fennimax.xml").existsAsFile());
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return score->otherInformation.contains ("Exported"); }, 10000))
        << score->otherInformation;
    stemList (*tool).removeAllChildren (nullptr);
    tool = openTool();
    ASSERT_EQ (stemList (*tool).getNumChildren(), 1);
    EXPECT_EQ (statusOf (*tool, 1), "Exported");
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
    reportErrors();
}

TEST_F (FennimaxRoadTest, ARenderThatWritesNoFileIsShownAsFailed)
{
    auto* tool = openTool();
    ASSERT_NE (tool, nullptr);
    auto& model = score->getModel();
    model.selection = { true, 1, 2, 1, 2, 0, 1024, { 1, 2 } };
    tool->addStemFromSelection();
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return stemList (*tool).getNumChildren() == 1; }, 10000));

    // A folder in the way of the stem's file: the host renders nothing there, and its script
    // answers "Exported" all the same.
    const auto blocker = folder.getChildFile ("Fl_Vln-I.aiff");
    ASSERT_TRUE (blocker.createDirectory().wasOk());
    tool->getState().setProperty (FnxState::audioFormat, "Wav", nullptr);
    tool->exportStems();
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return statusOf (*tool, 1) != "Processing"; }, 20000));
    EXPECT_EQ (statusOf (*tool, 1), "Failed");
    EXPECT_FALSE (folder.getChildFile ("Fl_Vln-I.wav").exists());
    EXPECT_TRUE (opened.isEmpty()) << "the folder opens for a stem exported only";
    reportErrors();
}
} // namespace
} // namespace fnx
