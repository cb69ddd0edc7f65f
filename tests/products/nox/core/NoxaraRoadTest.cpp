// The main tool on the whole road in one process: the kernel's host link on this thread, the
// stand-in host's server on its own, running the tool's real score-side script on the string
// quartet sample. Requests are built and sent by the tool itself.
#include "engine/EngineInstall.h"
#include "engine/Kit.h"
#include "engine/KitPaths.h"
#include "engine/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "engine/comm/web-socket/WebSocketManager.h"
#include "products/nox/codecs/ScoreLoader.h"
#include "products/nox/core/Noxara.h"
#include "products/nox/core/actions/DataStr.h"
#include "products/nox/core/actions/StaffDataStrs.h"
#include "products/nox/core/actions/StoreAllStavesMetaData.h"
#include "products/nox/core/actions/StoreScoreMetadata.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/StaffMetaData.h"
#include "standin/host/StandinHost.h"
#include "standin/score/ScoreDescriptionLoader.h"
#include "standin/server/HostServer.h"
#include "support/StandinRoad.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>

namespace nox
{
namespace
{
namespace noxara_road_test
{
namespace
{
using quill::test::pumpMessagesFor;
using quill::test::pumpMessagesUntil;

// A request of the tool's script by method name, for the requests the tool builds only as
// data strings.
class NamedRequest : public WebSocketAction
{
public:
    explicit NamedRequest (juce::String methodName) : name (std::move (methodName)) {}
    juce::String getMethodName() const override { return name; }

private:
    juce::String name;
};

struct NoxaraRoadTest : ::testing::Test
{
    NoxaraRoadTest()
    {
        // The application's shell: only there does the tool poll the host's play line. Set
        // first: installing the scripts creates the tool.
        kit.getProductMgr().setShellKind (KitShellKind::standalone);
        kit.getProductMgr().installPlgFilesForProducts ({ "NOX" });
        engine::installEnginePlgFileBeside (KitPaths::getKitRoot().getChildFile ("App/Noxara.app"));
        KitPaths::getTempDirectory().createDirectory();

        host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot() });
        for (const auto& problem : host->loadPlugins())
            ADD_FAILURE() << problem.toString();

        standin::ScoreModel model;
        juce::String error;
        const auto sample = juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/string-quartet.json");
        EXPECT_TRUE (standin::ScoreDescriptionLoader::loadFile (sample, model, error)) << error;
        hostScore = host->getDesk().open (std::move (model)).get();
        host->getDesk().setClock ([this] { return clockMs.load(); });

        quill::test::connectToStandin (kit.getComm()->getWebSocketManager(), *host, server, alerts);

        tool = dynamic_cast<Noxara*> (kit.getProductMgr().getOrCreateProduct ("NOX"));
    }

    ~NoxaraRoadTest() override
    {
        kit.getProductMgr().shutDownAllProducts();
        kit.getComm()->shutDown();
        server.stop();
    }

    // Sends the request through the tool and waits for the host's answer.
    juce::var send (WebSocketAction& request)
    {
        auto answered = std::make_shared<std::atomic<bool>> (false);
        auto reply = std::make_shared<juce::var>();
        request.setOnResponse ([answered, reply] (juce::var r) { *reply = r; *answered = true; });
        tool->sendAction (request, false);
        EXPECT_TRUE (pumpMessagesUntil ([&] { return answered->load(); }, 10000)) << request.getMethodName();
        return *reply;
    }

    juce::var sendDataStr (const juce::String& method, const juce::String& dataStr)
    {
        NamedRequest request (method);
        actions::setArgWithDataStr (request, dataStr);
        return send (request);
    }

    // Fetches the selected staves as the tool does on launch (this makes the quartet the
    // working score) and decodes them into the tool's model.
    juce::var retrieveAndLoad()
    {
        NamedRequest request ("retrieveScore");
        auto* arg = new juce::DynamicObject();
        arg->setProperty ("dataStr", "");
        arg->setProperty ("includeTempoCurve", false);
        request.setArg (juce::var (arg));
        const auto reply = send (request);
        EXPECT_TRUE (reply.isObject()) << juce::JSON::toString (reply);
        EXPECT_TRUE (score::io::ScoreLoader (tool->getScore(), *tool).load (reply, score::io::DecodeMode::full));
        return reply;
    }

    // The arguments the tool's script was called with for one method, in order of arrival.
    juce::Array<juce::var> argumentsOf (const juce::String& method) const
    {
        juce::Array<juce::var> found;
        for (const auto& frame : server.getFrames())
        {
            const auto message = juce::JSON::parse (frame.text);
            const auto* args = message["args"].getArray();
            if (message["name"].toString() == "Ombra" && args != nullptr && args->size() == 4
                && (*args)[1].toString() == "NOX_Noxara" && (*args)[2].toString() == method)
                found.add ((*args)[3]);
        }
        return found;
    }

    Staff localStaff (int id) { return Staff (tool->getScore().getStaff (id)); }
    standin::ScoreModel::Staff& hostStaff (int number) { return *hostScore->getModel().findStaff (number); }

    void expectNoErrors()
    {
        for (const auto& e : host->getInvocationErrors())
            ADD_FAILURE() << e.toString();
        EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
    }

    Kit kit { KitShellKind::plugin };
    standin::HostServer server;
    std::unique_ptr<standin::StandinHost> host;
    standin::SimulatedScore* hostScore = nullptr;
    std::atomic<double> clockMs { 0.0 };
    juce::StringArray alerts;
    Noxara* tool = nullptr;
};

TEST_F (NoxaraRoadTest, SoloMuteAndTrackNamesArriveExactlyAndChangeTheScore)
{
    ASSERT_NE (tool, nullptr);
    retrieveAndLoad();
    ASSERT_TRUE (tool->getScore().getStaff (3).isValid());

    auto viola = localStaff (3);
    sendDataStr ("staffSolo", actions::buildStaffSoloDataStr (viola, true, tool->getScore()));
    sendDataStr ("staffMute", actions::buildStaffMuteDataStr (viola, Staff::Mute::muted));
    auto cello = localStaff (4);
    cello.tree.setProperty (Staff::name, "Cello | solo: 50% a,b;c", nullptr);
    cello.tree.setProperty (Staff::shortName, "Vc.|1:2", nullptr);
    sendDataStr ("setTrackProps", actions::buildSetTrackPropsDataStr (cello));

    EXPECT_EQ (argumentsOf ("staffSolo").getLast()["dataStr"].toString(), "3;T;1,2,3,4");
    EXPECT_EQ (argumentsOf ("staffMute").getLast()["dataStr"].toString(), "3,M");
    EXPECT_EQ (argumentsOf ("setTrackProps").getLast()["dataStr"].toString(),
               "staffIndex:4|name:Cello %7C solo%3A 50%25 a%2Cb%3Bc|shortName:Vc.%7C1%3A2");

    EXPECT_TRUE (hostStaff (3).solo);
    EXPECT_EQ (hostStaff (3).muteMode, 0);
    EXPECT_EQ (hostStaff (4).fullName, "Cello | solo: 50% a,b;c");
    EXPECT_EQ (hostStaff (4).shortName, "Vc.|1:2");
    for (int other : { 1, 2, 4 })
        EXPECT_FALSE (hostStaff (other).solo) << other;

    // A solo that lists only some staves as open clears the solo of the others.
    sendDataStr ("staffSolo", "1;T;1,2");
    EXPECT_TRUE (hostStaff (1).solo);
    EXPECT_FALSE (hostStaff (3).solo);
    expectNoErrors();
}

TEST_F (NoxaraRoadTest, StoredMetadataComesBackInTheNextRetrieval)
{
    ASSERT_NE (tool, nullptr);
    retrieveAndLoad();
    auto meta = localStaff (2).getOrCreateStaffMetaData();
    meta.setProperty (StaffMetaData::automationLaneControl, 64, nullptr);
    meta.setProperty (StaffMetaData::keyEditorFixedHeight, 180, nullptr);

    actions::StoreScoreMetadata scoreMetadata;
    scoreMetadata.buildAndSetArg (tool->getScore());
    actions::StoreAllStavesMetaData stavesMetadata;
    stavesMetadata.buildAndSetArg (tool->getScore());
    const auto* entries = stavesMetadata.getArg()["entries"].getArray();
    ASSERT_NE (entries, nullptr);
    ASSERT_EQ (entries->size(), 4);
    EXPECT_TRUE ((bool) send (scoreMetadata));
    EXPECT_TRUE ((bool) send (stavesMetadata));

    const auto again = retrieveAndLoad();
    EXPECT_EQ (again["scoreMetadata"].toString(), scoreMetadata.getArg()["payload"].toString());
    const auto* staves = again["staffList"].getArray();
    ASSERT_NE (staves, nullptr);
    ASSERT_EQ (staves->size(), 4);
    for (int i = 0; i < 4; ++i)
    {
        const auto header = (*staves)[i]["header"];
        EXPECT_EQ ((int) header["staffNum"], (int) (*entries)[i]["staffNum"]);
        EXPECT_EQ (header["staffMetadata"].toString(), (*entries)[i]["payload"].toString()) << i;
    }
    EXPECT_TRUE ((*entries)[1]["payload"].toString().contains ("kefh")) << (*entries)[1]["payload"].toString();
    expectNoErrors();
}

TEST_F (NoxaraRoadTest, PlayWithTheViolaSoloedFollowsTheHostAndStopReachesItThreeTimes)
{
    ASSERT_NE (tool, nullptr);
    retrieveAndLoad();
    auto viola = localStaff (3);
    sendDataStr ("staffSolo", actions::buildStaffSoloDataStr (viola, true, tool->getScore()));

    auto& transport = tool->getTransport();
    transport.tree.setProperty (Transport::playLineDelayMillis, 0, nullptr);
    const auto before = server.getInvocations().size();
    tool->sendWsTransport (actions::Transport::Cmd::Play);
    ASSERT_TRUE (transport.isPlaying());
    // The server runs calls one after another: once a poll has come in, the play has run, and
    // the host's playback started at clock 0.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return server.getInvocations().size() >= before + 2; }, 10000));

    // The retrieval put the host's play line at the selection's start (bar 2). Each step of
    // the host's clock must reach the local line through the polled replies.
    const Poser start (2, 0);
    auto previous = start;
    for (const double at : { 1500.0, 3000.0 })
    {
        clockMs = at;
        const auto moved = pumpMessagesUntil ([&] {
            const auto local = transport.getPlayLinePoser();
            const auto& model = hostScore->getModel();
            return local.getBarId() == model.playLineBar && local.getPos() == model.playLinePosition
                   && Poser::compare (previous.getBarId(), previous.getPos(), local.getBarId(), local.getPos()) < 0;
        }, 5000);
        EXPECT_TRUE (moved) << at << ": local " << transport.getPlayLinePoser().toString() << ", host "
                            << hostScore->getModel().playLineBar << ":" << hostScore->getModel().playLinePosition;
        previous = transport.getPlayLinePoser();
    }
    // Three seconds from the start of a 4/4 bar that lasts about 2.1 s at 112 crotchets a minute.
    EXPECT_EQ (previous.getBarId(), 3);
    // Answered polls came after the play request had run.
    EXPECT_EQ (host->getDesk().playedStaves, std::vector<int> { 3 });

    tool->sendWsTransport (actions::Transport::Cmd::Stop);
    EXPECT_FALSE (transport.isPlaying());
    pumpMessagesFor (2 * TransportMgr::stopResendDelayMs + 400);
    int stops = 0;
    for (const auto& arg : argumentsOf ("transport"))
        stops += arg["transportAction"].toString() == "Stop" ? 1 : 0;
    EXPECT_EQ (stops, 3);
    expectNoErrors();
}

TEST_F (NoxaraRoadTest, ScrubMovesTheHostsPlayLineAndABarOutsideTheScoreLeavesTheLocalOne)
{
    ASSERT_NE (tool, nullptr);
    retrieveAndLoad();
    auto& transport = tool->getTransport();
    auto* manager = tool->getTransportMgr();
    ASSERT_NE (manager, nullptr);

    manager->scrubPlayLineTo (Poser (5, 256));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return argumentsOf ("setPlayLinePos").size() == 1; }, 10000));
    EXPECT_EQ (argumentsOf ("setPlayLinePos")[0]["dataStr"].toString(), "5,256");
    ASSERT_TRUE (pumpMessagesUntil ([&] { return hostScore->getModel().playLineBar == 5; }, 10000));
    EXPECT_EQ (hostScore->getModel().playLinePosition, 256);
    pumpMessagesFor (200);
    EXPECT_EQ (transport.getPlayLinePoser().toString(), Poser (5, 256).toString());

    // The quartet has eight bars: the host answers false and keeps its line.
    manager->scrubPlayLineTo (Poser (9, 0));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return argumentsOf ("setPlayLinePos").size() == 2; }, 10000));
    pumpMessagesFor (300);
    EXPECT_EQ (transport.getPlayLinePoser().toString(), Poser (9, 0).toString());
    EXPECT_EQ (hostScore->getModel().playLineBar, 5);
    EXPECT_EQ (hostScore->getModel().playLinePosition, 256);
    expectNoErrors();
}
} // namespace
} // namespace noxara_road_test
} // namespace
} // namespace nox
