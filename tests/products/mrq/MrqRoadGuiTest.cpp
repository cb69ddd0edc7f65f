#include "engine/kit/Kit.h"
#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "products/mrq/MrqProduct.h"
#include "products/mrq/MrqSvgBuilder.h"
#include "standin/host/StandinHost.h"
#include "standin/server/HostServer.h"
#include "support/FixedMusicFaces.h"
#include "support/Pixels.h"
#include "support/StandinRoad.h"
#include "support/SvgRendering.h"
#include "support/TestEnvironment.h"
#include "support/ToolScriptHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
namespace mrq_road_gui_test
{
namespace
{
// The cello chord tool on the whole road in one process: the kernel and its host link here,
// the stand-in host's server on its own thread running the real engine and tool scripts on
// a score of four bars with a selected note at position 512 of bar 3.
struct MrqRoadTest : ::testing::Test
{
    MrqRoadTest()
    {
        host = quill::test::loadToolScripts (kit.getProductMgr(), { "MRQ" });
        juce::String error;
        score = host->openScoreText (R"({"bars": [{"meter": "4/4"}, {}, {}, {}], "staves": [{"bars": [
            {"bar": 3, "noteRests": [{"pos": 512, "duration": 256, "notes": [{"pitch": 45}]}]}]}],
            "selection": {"noteRests": [{"staff": 1, "bar": 3, "pos": 512}]}})", error);
        if (score == nullptr)
            throw std::runtime_error (error.toStdString());

        quill::test::connectToStandin (kit.getComm()->getWebSocketManager(), *host, server, alerts);
    }

    ~MrqRoadTest() override
    {
        kit.getComm()->shutDown();
        server.stop();
    }

    bool invoked (const juce::String& method) const
    {
        for (const auto& invocation : server.getHandledInvocations())
            if (invocation.targetScript == "NOX_Marnet" && invocation.method == method)
                return true;
        return false;
    }

    quill::test::FixedMusicFaces faces;
    Kit kit { KitShellKind::plugin };
    standin::HostServer server;
    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
    juce::StringArray alerts;
};
} // namespace

TEST_F (MrqRoadTest, TheDiagramLandsUprightAtTheSelectedNote)
{
    // The user opens the tool from the host's menu; the application opens its window.
    const auto run = host->call ("NOX_Marnet", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    EXPECT_EQ (kit.getComm()->processHostOutbox(), 1);
    auto* tool = dynamic_cast<mrq::MrqProduct*> (kit.getProductMgr().findProductByCode ("MRQ"));
    ASSERT_NE (tool, nullptr);
    ASSERT_NE (tool->getGadget(), nullptr);

    mrq::MrqFingering am7;
    am7.setChordName ("Am7");
    am7.addOrUpdateSpot (4, 3, 3);
    am7.addOrUpdateSpot (3, 2, 1);
    am7.addOrUpdateSpot (2, 2, 1);
    am7.setStringMode (1, mrq::MrqFingering::Open);
    am7.setBassNote ({ "A", 0 });
    mrq::MrqState (tool->getState()).setFingering (am7);

    tool->insertDiagram();
    const auto arrived = quill::test::pumpMessagesUntil ([&] { return invoked ("insertDiagram"); }, 10000);
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
    ASSERT_TRUE (arrived);

    const auto& objects = score->getModel().findBar (1, 3)->objects;
    ASSERT_EQ (objects.size(), 2u);
    const auto& graphic = *objects[1];
    EXPECT_EQ (graphic.kind, standin::ScoreModel::Kind::graphic);
    EXPECT_EQ (graphic.position, 512);
    EXPECT_EQ (graphic.text, mrq::MrqSvgBuilder().buildDiagram (am7, mrq::MrqDiagramSize::Default));
    EXPECT_DOUBLE_EQ (graphic.scale, 1.63);
    EXPECT_EQ (graphic.rotation, 270);
    EXPECT_TRUE (host->getInvocationErrors().isEmpty());
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");

    // The copy the host imported, drawn and turned as the score shows it: nut at the top,
    // the chord name above it, the bass note left of the nut.
    constexpr int zoom = 3;
    const auto upright = quill::test::turnBy270Degrees (quill::test::renderSvgWithRsvg (graphic.text, zoom));
    ASSERT_TRUE (upright.isValid());
    quill::test::saveArtifact (upright, "mrq-road-diagram-upright");
    const auto isNut = [] (juce::Colour c) { return std::abs (c.getRed() - 0x9c) < 12 && std::abs (c.getGreen() - 0x9c) < 12; };
    const auto isDark = [] (juce::Colour c) { return c.getBrightness() < 0.3f; };
    EXPECT_GT (quill::test::countPixels (upright, { 35 * zoom, 26 * zoom, 50 * zoom, 3 * zoom }, isNut), 100);
    EXPECT_GT (quill::test::countPixels (upright, { 30 * zoom, 0, 60 * zoom, 15 * zoom }, isDark), 100);
    EXPECT_GT (quill::test::countPixels (upright, { 0, 22 * zoom, 17 * zoom, 16 * zoom }, isDark), 30);
}
} // namespace mrq_road_gui_test
} // namespace
