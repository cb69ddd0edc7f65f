#include "engine/product/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "products/trv/TorvaneTool.h"
#include "standin/score/ScoreDescriptionLoader.h"
#include "support/SampleFileRoad.h"
#include "support/SoundFileTools.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>


namespace trv
{
namespace
{
namespace torvane_road_test
{
// The parts tool on the whole road in one process, over the wind trio.
struct TorvaneRoadTest : quill::test::SampleFileRoad
{
    TorvaneRoadTest() : SampleFileRoad ("TRV", "wind-trio.json", "Scores/Trio/Wind Trio.sib") {}

    TorvaneTool* openTool() { return dynamic_cast<TorvaneTool*> (runFromMenu ("NOX_TorvaneTool")); }

    static juce::String runStatus (TorvaneTool& tool) { return tool.getScoreState()[ScoreState::procedureExportStatus].toString(); }

    // Starts a run and waits for its end, every part "Finished".
    void runToTheEnd (TorvaneTool& tool, const std::function<void()>& start)
    {
        start();
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return runStatus (tool) == "Finished"; }, 30000)) << runStatus (tool);
        for (const auto& item : ScoreState (tool.getScoreState()).getOrCreatePartList().getTree())
            EXPECT_EQ (item[ScoreState::PartItem::exportStatus].toString(), "Finished") << item[ScoreState::PartItem::name].toString();
    }

    void reportErrors()
    {
        reportScriptErrors();
        EXPECT_TRUE (host->getRecords().messageBoxes.isEmpty()) << host->getRecords().messageBoxes.joinIntoString ("\n");
        EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
    }
};
} // namespace torvane_road_test

using torvane_road_test::TorvaneRoadTest;

TEST_F (TorvaneRoadTest, PartScoresAndPdfsOfTheTrio)
{
    auto* tool = openTool();
    ASSERT_NE (tool, nullptr);
    ASSERT_NE (tool->getGadget(), nullptr);
    ScoreState state (tool->getScoreState());
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return state.getOrCreatePartList().getTree().getNumChildren() == 3; }, 10000));
    EXPECT_EQ (state.getScoreFile(), folder.getChildFile ("Wind Trio.sib").getFullPathName());
    // The factory template installed on the first opening is the one the parts are made from.
    EXPECT_TRUE (juce::File (tool->getState()[State::partTemplateFile].toString()).existsAsFile());

    runToTheEnd (*tool, [&] { tool->createParts(); });
    struct Case { const char* name; size_t staves; };
    for (const auto& c : { Case { "Flute", 1 }, Case { "Oboe", 1 }, Case { "Piano", 2 } })
    {
        SCOPED_TRACE (c.name);
        standin::ScoreModel part;
        juce::String error;
        ASSERT_TRUE (standin::ScoreDescriptionLoader::loadFile (folder.getChildFile ("parts/" + juce::String (c.name) + ".sib"), part, error))
            << error;
        EXPECT_EQ (part.staves.size(), c.staves);
        EXPECT_EQ (part.getBarCount(), 14);
        EXPECT_EQ (part.partName, c.name);
    }

    runToTheEnd (*tool, [&] { tool->makePdfs(); });
    for (const auto* name : { "Flute", "Oboe", "Piano" })
    {
        SCOPED_TRACE (name);
        const auto pdf = folder.getChildFile ("parts/" + juce::String (name) + ".pdf");
        ASSERT_TRUE (pdf.existsAsFile());
        EXPECT_TRUE (quill::test::runForOutput ({ "qpdf", "--check", pdf.getFullPathName() }).contains ("No syntax or stream encoding errors"));
        EXPECT_TRUE (quill::test::runForOutput ({ "pdftotext", pdf.getFullPathName(), "-" }).contains (name));
    }

    tool->makePdfFullScore();
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! opened.isEmpty(); }, 10000));
    EXPECT_EQ (opened, juce::Array<juce::File> { folder.getChildFile ("parts/Wind Trio.pdf") });
    EXPECT_TRUE (score->redrawWrites.isEmpty() || score->redrawWrites.getLast());
    reportErrors();
}
} // namespace
} // namespace trv
