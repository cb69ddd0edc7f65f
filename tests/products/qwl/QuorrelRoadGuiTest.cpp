#include "engine/kit/Kit.h"
#include "engine/product/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "products/qwl/Quorrel.h"
#include "standin/host/StandinHost.h"
#include "standin/score/ScoreDescriptionLoader.h"
#include "standin/server/HostServer.h"
#include "support/StandinRoad.h"
#include "support/TestEnvironment.h"
#include "support/ToolScriptHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
namespace quorrel_road_test
{
using standin::ScoreModel;

// Everything a user can see of a score's staves: per bar object its kind, place, notes
// (pitch and hidden), text, style and offsets.
juce::StringArray describeStaves (ScoreModel& model)
{
    juce::StringArray lines;
    for (auto& staff : model.staves)
        for (size_t b = 0; b < staff.bars.size(); ++b)
            for (auto& o : staff.bars[b].objects)
            {
                juce::String line;
                line << staff.number << "/" << (int) b + 1 << "/" << o->position << " " << (int) o->kind << " v" << o->voice
                     << " d" << o->duration << " " << o->text << " " << o->styleId << " dy" << o->dy << " h" << (int) o->hidden;
                for (auto& n : o->notes)
                    line << " " << n->pitch << (n->hidden ? "h" : "");
                lines.add (line);
            }
    return lines;
}

// The harp tool on the whole road in one process: the kernel and its host link here, the
// stand-in host's server on its own thread running the real engine and harp scripts on the
// harp sample (E major, a C4 in bar 1 and a C5 in bar 2 selected).
struct QuorrelRoadTest : ::testing::Test
{
    QuorrelRoadTest()
    {
        host = quill::test::loadToolScripts (kit.getProductMgr(), { "QWL" });
        ScoreModel sample;
        juce::String error;
        if (! standin::ScoreDescriptionLoader::loadFile (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/harp-glissando.json"),
                                                         sample, error))
            throw std::runtime_error (error.toStdString());
        score = host->getDesk().open (std::move (sample));

        quill::test::connectToStandin (kit.getComm()->getWebSocketManager(), *host, server, alerts);
    }

    ~QuorrelRoadTest() override
    {
        kit.getComm()->shutDown();
        server.stop();
    }

    int invoked (const juce::String& method) const
    {
        int count = 0;
        for (const auto& invocation : server.getHandledInvocations())
            if (invocation.targetScript == "NOX_Quorrel" && invocation.method == method)
                ++count;
        return count;
    }

    // Waits until the host has run the method `count` times.
    bool waitForRun (const juce::String& method, int count = 1)
    {
        const auto arrived = quill::test::pumpMessagesUntil ([&] { return invoked (method) >= count; }, 10000);
        for (const auto& e : host->getInvocationErrors())
            ADD_FAILURE() << e.toString();
        return arrived;
    }

    Kit kit { KitShellKind::plugin };
    standin::HostServer server;
    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
    juce::StringArray alerts;
};
} // namespace quorrel_road_test

using quorrel_road_test::QuorrelRoadTest;
using standin::ScoreModel;

TEST_F (QuorrelRoadTest, GlissandoDiagramAndUndoOnTheSample)
{
    const auto before = quorrel_road_test::describeStaves (score->getModel());

    // The user picks the tool in the host's menu: the pedals come from the key at the selection.
    const auto run = host->call ("NOX_Quorrel", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    EXPECT_EQ (kit.getComm()->processHostOutbox(), 1);
    auto* tool = dynamic_cast<qwl::Quorrel*> (kit.getProductMgr().findProductByCode ("QWL"));
    ASSERT_NE (tool, nullptr);
    ASSERT_NE (tool->getGadget(), nullptr);
    EXPECT_EQ (tool->getState()[qwl::QwlState::pedaling].toString(), "##--##-");

    tool->getGadget()->onApply();
    ASSERT_TRUE (waitForRun ("apply"));
    // The reply to apply makes the application ask for the post-processing.
    ASSERT_TRUE (waitForRun ("applyPostProcess"));
    EXPECT_EQ (invoked ("applyPostProcess"), 1);

    // The run from C4 spelled with E major's sharps: C#, D#, E, F#, G#, A, B, C# (hidden).
    auto& model = score->getModel();
    const int pitches[] { 61, 63, 64, 66, 68, 69, 71, 73 };
    for (int i = 0; i < 8; ++i)
    {
        std::shared_ptr<ScoreModel::BarObject> chord;
        for (auto& o : model.findBar (1, 1)->objects)
            if (o->kind == ScoreModel::Kind::noteRest && o->position == 768 + i * 16)
                chord = o;
        ASSERT_NE (chord, nullptr) << i;
        ASSERT_EQ (chord->notes.size(), 1u) << i;
        EXPECT_EQ (chord->notes[0]->pitch, pitches[i]) << i;
        EXPECT_EQ (chord->notes[0]->hidden, i == 7) << i;
    }
    int lines = 0, commands = 0;
    for (auto bar : { 1, 2 })
        for (auto& o : model.findBar (1, bar)->objects)
        {
            lines += o->styleId == "line.staff.plain" ? 1 : 0;
            commands += ScoreModel::plainText (o->text).startsWith ("~N") ? 1 : 0;
        }
    EXPECT_EQ (lines, 1);
    EXPECT_EQ (commands, 12); // six inner steps, each on and off

    tool->getGadget()->onInsertDiagram();
    ASSERT_TRUE (waitForRun ("insertDiagram"));
    juce::StringArray diagrams;
    for (auto& o : model.findBar (1, 1)->objects)
        if (o->styleId == "text.staff.technique")
            diagrams.add (o->text);
    EXPECT_EQ (diagrams, juce::StringArray ("\\fOpus Text Std\\NNMOMNNM"));

    tool->getGadget()->onUndo();
    tool->getGadget()->onUndo();
    ASSERT_TRUE (waitForRun ("undo", 2));
    EXPECT_EQ (quorrel_road_test::describeStaves (score->getModel()), before);
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
}
} // namespace
