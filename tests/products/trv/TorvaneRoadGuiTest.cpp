/*
 * Runs the parts tool against the test host with score files on disk and checks what comes out:
 * part scores, PDFs, statuses and messages. A test opens the tool from the menu, waits until the
 * list of three parts has arrived, starts a run and pumps messages until the run status in the
 * score state changes. Answers arrive through the message loop, so an expectation placed before
 * the matching wait would see the old state. The tests cover a full run, a run that fails at its
 * first part, and a cancel while a part is being made.
 */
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

    // Null when the menu command yields no product or one of another type, so a test asserts the
    // pointer before it goes on.
    TorvaneTool* openTool() { return dynamic_cast<TorvaneTool*> (runFromMenu ("NOX_TorvaneTool")); }

    static juce::String runStatus (TorvaneTool& tool) { return tool.getScoreState()[ScoreState::procedureExportStatus].toString(); }

    // Starts a run and waits for its end, every part "Finished".
    void runToTheEnd (TorvaneTool& tool, const std::function<void()>& start)
    {
        // start() itself has to take the run status off "Finished". In a second run over the same
        // list the old text would otherwise end the wait below at once.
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
    // The list comes with a later answer, and a run started before it would find no parts to make.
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
        // Reading the written file back proves its content, which the status "Finished" alone does
        // not.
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
        // qpdf prints this sentence for a file whose structure it could read through. The dash in
        // the next call makes pdftotext write to the output that is searched.
        EXPECT_TRUE (quill::test::runForOutput ({ "qpdf", "--check", pdf.getFullPathName() }).contains ("No syntax or stream encoding errors"));
        EXPECT_TRUE (quill::test::runForOutput ({ "pdftotext", pdf.getFullPathName(), "-" }).contains (name));
    }

    tool->makePdfFullScore();
    // The opened file is the sign that the PDF is done. The run status is no help here, as it may
    // still read "Finished" from the part PDFs.
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! opened.isEmpty(); }, 10000));
    EXPECT_EQ (opened, juce::Array<juce::File> { folder.getChildFile ("parts/Wind Trio.pdf") });
    // Redraw may be left alone, but if it was switched, the last write must have turned it on
    // again.
    EXPECT_TRUE (score->redrawWrites.isEmpty() || score->redrawWrites.getLast());
    reportErrors();
}

// A template that is gone, or a ".sib" that is no score, makes no part: the run stops there
// and the window says so, never "EXPORT FINISHED".
TEST_F (TorvaneRoadTest, ATemplateThatMakesNoPartEndsTheRunAsFailed)
{
    struct Case
    {
        const char* name;
        // Applied after the tool has opened, because opening writes a deleted factory template
        // again and would undo the first case.
        std::function<void (TorvaneTool&)> spoil;
    };
    const Case cases[] {
        { "the template was deleted", [] (TorvaneTool& tool) { juce::File (tool.getState()[State::partTemplateFile].toString()).deleteFile(); } },
        { "the template is no score", [this] (TorvaneTool& tool) {
              const auto notAScore = folder.getChildFile ("Not a score.sib");
              notAScore.replaceWithText ("plain text");
              tool.getState().setProperty (State::partTemplateFile, notAScore.getFullPathName(), nullptr);
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        if (auto* earlier = dynamic_cast<TorvaneTool*> (kit.getProductMgr().findProductByCode ("TRV")))
            ScoreState (earlier->getScoreState()).clearPartList(); // so that the new list is waited for
        auto* tool = openTool();
        ASSERT_NE (tool, nullptr);
        ScoreState state (tool->getScoreState());
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return state.getOrCreatePartList().getTree().getNumChildren() == 3; }, 10000));
        c.spoil (*tool);
        tool->createParts();
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return runStatus (*tool) != "InProgress"; }, 30000));
        EXPECT_EQ (runStatus (*tool), "Failed");
        // The run stops at index 0, so index 1 is not requested and keeps the "Pending" it got at
        // the start.
        EXPECT_EQ (state.findPartByIndex (0)->getTree()[ScoreState::PartItem::exportStatus].toString(), "Failed");
        EXPECT_EQ (state.findPartByIndex (1)->getTree()[ScoreState::PartItem::exportStatus].toString(), "Pending");
        EXPECT_FALSE (folder.getChildFile ("parts/Flute.sib").exists());
        EXPECT_TRUE (tool->getScoreState()[ScoreState::procedureMessage].toString().isNotEmpty());
        for (const auto& e : host->getInvocationErrors())
            ADD_FAILURE() << e.toString();
    }
}

// Cancelled while the host makes a part: the host finishes it, and the part shows as made.
TEST_F (TorvaneRoadTest, APartFinishedAfterACancelShowsAsMade)
{
    auto* tool = openTool();
    ASSERT_NE (tool, nullptr);
    ScoreState state (tool->getScoreState());
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return state.getOrCreatePartList().getTree().getNumChildren() == 3; }, 10000));
    auto handled = [this] {
        int n = 0;
        for (const auto& invocation : server.getHandledInvocations())
            n += invocation.method == "partsProcedureRun" ? 1 : 0;
        return n;
    };
    tool->createParts();
    // No messages are pumped between start and cancel, so the tool has not yet seen the answer for
    // the first part.
    tool->partsProcedureCancel();
    EXPECT_EQ (runStatus (*tool), "Pending");
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return handled() == 1; }, 30000));
    // Handling in the host comes before the answer reaches the tool, hence a second wait for the
    // status.
    ASSERT_TRUE (quill::test::pumpMessagesUntil (
        [&] { return state.findPartByIndex (0)->getTree()[ScoreState::PartItem::exportStatus].toString() == "Finished"; }, 10000));
    EXPECT_TRUE (folder.getChildFile ("parts/Flute.sib").existsAsFile());
    EXPECT_EQ (state.findPartByIndex (1)->getTree()[ScoreState::PartItem::exportStatus].toString(), "Pending");
    EXPECT_EQ (runStatus (*tool), "Pending");
    // Still one: the late answer marks its part but does not send the request for index 1.
    EXPECT_EQ (handled(), 1);
    reportErrors();
}
} // namespace
} // namespace trv
