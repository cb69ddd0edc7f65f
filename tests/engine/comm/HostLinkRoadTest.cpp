#include "engine/state/EngineInstall.h"
#include "engine/kit/Kit.h"
#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/comm/ActionStoreScoreState.h"
#include "engine/comm/Comm.h"
#include "engine/comm/web-socket/WebSocketManager.h"
#include "standin/host/StandinHost.h"
#include "standin/server/HostServer.h"
#include "support/StandinRoad.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace host_link_road_test
{
namespace
{
// The whole road in one process: the kernel and its host link on this thread, the stand-in
// host's server on its own, running the real engine script on a simulated score.
struct HostLinkRoadTest : ::testing::Test
{
    HostLinkRoadTest()
    {
        // The plug-in files and the engine go into place before the host is created on the same
        // root, because loadPlugins can only load what is already there. Load problems are added
        // as failures without stopping, so one run reports them all.
        kit.getProductMgr().installPlgFilesForProducts ({ "NOX", "FNX", "OTQ" });
        engine::installEnginePlgFileBeside (KitPaths::getKitRoot().getChildFile ("App/Noxara.app"));

        host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot() });
        for (const auto& problem : host->loadPlugins())
            ADD_FAILURE() << problem.toString();
        quill::test::connectToStandin (kit.getComm()->getWebSocketManager(), *host, server, alerts);
    }

    // The kit's link is shut down while the server still runs, so the connection ends from the
    // kit's side and not as a lost host.
    ~HostLinkRoadTest() override
    {
        kit.getComm()->shutDown();
        server.stop();
    }

    Kit kit { KitShellKind::plugin };
    standin::HostServer server;
    std::unique_ptr<standin::StandinHost> host;
    juce::StringArray alerts;
};
} // namespace

TEST_F (HostLinkRoadTest, AToolsStateIsStoredInTheScoreThroughTheGuestOutbox)
{
    // The user opens the stem tool from the host's menu: the engine starts (and resets the
    // protocol files), writes the host message; the application reads it and opens the tool.
    const auto run = host->call ("NOX_Fennimax", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    EXPECT_EQ (kit.getComm()->processHostOutbox(), 1);
    ASSERT_NE (kit.getProductMgr().findProductByCode ("FNX"), nullptr);

    juce::ValueTree state ("FNX_STATE");
    state.setProperty ("folder", "/scores/stems", nullptr);
    ActionStoreScoreState action ("Fennimax", state);
    action.begin();
    ASSERT_TRUE (action.commit (*kit.getComm()));

    const auto& info = host->getScore().otherInformation;
    // The end marker is the last part to look for, so its presence shows that the whole state has
    // arrived. On a timeout the script errors, the frames and the outbox file are reported before
    // the assertion ends the test.
    const auto stored = quill::test::pumpMessagesUntil ([&] { return info.contains ("[Fennimax:END]"); }, 10000);
    if (! stored)
    {
        for (const auto& e : host->getInvocationErrors())
            ADD_FAILURE() << e.toString();
        for (const auto& f : server.getFrames())
            ADD_FAILURE() << f.text;
        ADD_FAILURE() << quill::test::readBytes (KitPaths::getTempDirectory().getChildFile ("guestOutbox.txt"));
    }
    ASSERT_TRUE (stored) << info;
    // The state is read back through the script's own method, which shows that the host can also
    // decode what it stored.
    EXPECT_EQ (host->call ("Ombra", "GetScoreState", { juce::var(), "Fennimax" }).result.toString(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <FNX_STATE folder=\"/scores/stems\"/>");

    const auto invocations = server.getInvocations();
    ASSERT_FALSE (invocations.empty());
    EXPECT_EQ (invocations.back().targetScript, "Ombra");
    EXPECT_EQ (invocations.back().method, "HandleGuestRequest");
    EXPECT_EQ (quill::test::readBytes (KitPaths::getTempDirectory().getChildFile ("hostCommState.txt")),
               "currentMessageId=H1\nlastReceived=G1");
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
    EXPECT_TRUE (host->getInvocationErrors().isEmpty());
}

TEST_F (HostLinkRoadTest, AConnectionRequestTravelsTheWholeRoad)
{
    auto* tool = kit.getProductMgr().getOrCreateProduct ("OTQ");
    ASSERT_NE (tool, nullptr);
    // The variable stays void until the callback runs, so any reply, even false, ends the wait,
    // and the value is checked separately.
    juce::var answer;
    tool->sendActionConnectionRequest ([&] (juce::var result) { answer = result; });
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! answer.isVoid(); }, 10000));
    EXPECT_TRUE ((bool) answer);

    const auto frames = server.getFrames();
    ASSERT_GE (frames.size(), 2u);
    // Frame 0 is the connect message and frame 1 the request. Its first argument is message id 1,
    // as this is the first request of a new kit, and the missing argument is written as null.
    EXPECT_EQ (frames[1].text, "{\"message\": \"invokePlugin\", \"name\": \"Ombra\", \"method\": \"callMethod\", "
                               "\"args\": [1, \"Ombra\", \"connectRequest\", null]}");
}
} // namespace host_link_road_test
} // namespace
