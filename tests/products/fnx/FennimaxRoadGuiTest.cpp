#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "products/fnx/Fennimax.h"
#include "support/SampleFileRoad.h"
#include "support/SoundFileTools.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>


namespace fnx
{
namespace
{
namespace fennimax_road_test
{

// The stem export tool on the whole road in one process, over the serenade.
struct FennimaxRoadTest : quill::test::SampleFileRoad
{
    FennimaxRoadTest() : SampleFileRoad ("FNX", "serenade-in-a.json", "Scores/Serenade/Serenade in A.sib") {}

    Fennimax* openTool() { return dynamic_cast<Fennimax*> (runFromMenu ("NOX_Fennimax")); }

    juce::ValueTree stemList (Fennimax& tool) { return tool.getScoreState().getChildWithName (FnxScoreState::StemList::type); }

    juce::String statusOf (Fennimax& tool, int id)
    {
        auto stem = FnxScoreState (tool.getScoreState()).findStemById (id);
        return stem ? stem->getTree()[FnxScoreState::Stem::exportStatus].toString() : juce::String ("none");
    }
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
    reportScriptErrors();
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
    reportScriptErrors();
}

// The host renders under a name of its own: a second export in another format replaces only
// the stem's file of that format. A window closed while its stem was exporting stores the stem
// as under way; reopened, the stem shows as made because its file is there.
TEST_F (FennimaxRoadTest, AnotherFormatKeepsTheEarlierFilesAndAStemCutShortShowsAsMade)
{
    auto* tool = openTool();
    ASSERT_NE (tool, nullptr);
    score->getModel().selection = { true, 1, 2, 1, 2, 0, 1024, { 1, 2 } };
    tool->addStemFromSelection();
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return stemList (*tool).getNumChildren() == 1; }, 10000));

    const auto aiff = folder.getChildFile ("Fl_Vln-I.aiff"), wav = folder.getChildFile ("Fl_Vln-I.wav");
    juce::StringArray formats { "Aiff", "Wav" };
    for (const auto& format : formats)
    {
        SCOPED_TRACE (format);
        tool->getState().setProperty (FnxState::audioFormat, format, nullptr);
        stemList (*tool).getChild (0).setProperty (FnxScoreState::Stem::exportStatus, "Idle", nullptr);
        tool->exportStems();
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return statusOf (*tool, 1) == "Exported"; }, 20000)) << statusOf (*tool, 1);
    }
    reportScriptErrors();
    ASSERT_TRUE (aiff.existsAsFile());
    EXPECT_EQ (quill::test::soxInfo (aiff, "-t"), "aiff");
    EXPECT_EQ (quill::test::soxInfo (wav, "-t"), "wav");
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false).size(), 2);

    // Closed right after the press: the score keeps the stem as under way.
    stemList (*tool).getChild (0).setProperty (FnxScoreState::Stem::exportStatus, "Idle", nullptr);
    tool->exportStems();
    tool->getGadget()->onClose();
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return statusOf (*tool, 1) == "Exported"; }, 20000)) << statusOf (*tool, 1);
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return score->otherInformation.contains ("Processing"); }, 10000))
        << score->otherInformation;
    tool = openTool();
    EXPECT_EQ (statusOf (*tool, 1), "Exported");
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
}

TEST_F (FennimaxRoadTest, ARenderThatWritesNoFileIsShownAsFailed)
{
    auto* tool = openTool();
    ASSERT_NE (tool, nullptr);
    auto& model = score->getModel();
    model.selection = { true, 1, 2, 1, 2, 0, 1024, { 1, 2 } };
    tool->addStemFromSelection();
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return stemList (*tool).getNumChildren() == 1; }, 10000));

    // A folder in the way of the host's render: the host renders nothing there, and its
    // script answers "Exported" all the same.
    const auto blocker = folder.getChildFile ("Fl_Vln-I.render.aiff");
    ASSERT_TRUE (blocker.createDirectory().wasOk());
    tool->getState().setProperty (FnxState::audioFormat, "Wav", nullptr);
    tool->exportStems();
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return statusOf (*tool, 1) != "Processing"; }, 20000));
    EXPECT_EQ (statusOf (*tool, 1), "Failed");
    EXPECT_FALSE (folder.getChildFile ("Fl_Vln-I.wav").exists());
    EXPECT_TRUE (opened.isEmpty()) << "the folder opens for a stem exported only";
    reportScriptErrors();
}
} // namespace
} // namespace fnx
