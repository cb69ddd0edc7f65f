/*
 * Plays one user session of the key modulation tool from end to end. The host script's Run sends
 * the tool its payload, the tool's requests go over the link to the server, whose scripts change
 * the score model, and the replies update the tool's state. Since requests are answered later,
 * each step pumps messages until its result has arrived before it reads the score or the state.
 */
#include "engine/kit/Kit.h"
#include "engine/product/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "products/dvxm/Drumlish.h"
#include "standin/host/StandinHost.h"
#include "standin/score/ScoreDescriptionLoader.h"
#include "standin/server/HostServer.h"
#include "support/PassagePitches.h"
#include "support/StandinRoad.h"
#include "support/TestEnvironment.h"
#include "support/ToolScriptHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace dvxm
{
namespace
{
namespace drumlish_road_test
{
using standin::ScoreModel;

// The key modulation tool on the whole road in one process: the kernel and its host link
// here, the stand-in's server on its own thread running the real scripts on the serenade in
// A major, bars 1 and 2 of its four staves selected.
struct DrumlishRoadTest : ::testing::Test
{
    DrumlishRoadTest()
    {
        host = quill::test::loadToolScripts (kit.getProductMgr(), { "DVX" });
        ScoreModel sample;
        juce::String error;
        // A constructor cannot use the ASSERT macros, so an unreadable sample is thrown;
        // GoogleTest then reports the test as failed.
        if (! standin::ScoreDescriptionLoader::loadFile (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/serenade-in-a.json"),
                                                         sample, error))
            throw std::runtime_error (error.toStdString());
        score = host->getDesk().open (std::move (sample));
        quill::test::connectToStandin (kit.getComm()->getWebSocketManager(), *host, server, alerts);
    }

    // The link closes first, then the server stops. Leaving the server to its own destructor would
    // be too late: members are destroyed in reverse order, so the host and the score would go
    // before it.
    ~DrumlishRoadTest() override
    {
        kit.getComm()->shutDown();
        server.stop();
    }

    // Waits up to ten seconds until count Apply calls have been handled since the fixture was
    // built. The count is a running total, so the second request waits for 2. Script errors are
    // reported even when the calls did arrive.
    bool waitForRun (int count)
    {
        auto runs = [this] {
            int n = 0;
            for (const auto& invocation : server.getHandledInvocations())
                n += invocation.targetScript == "NOX_Drumlish" && invocation.method == "Apply" ? 1 : 0;
            return n;
        };
        const auto arrived = quill::test::pumpMessagesUntil ([&] { return runs() >= count; }, 10000);
        for (const auto& e : host->getInvocationErrors())
            ADD_FAILURE() << e.toString();
        return arrived;
    }

    // The selected passage: bars 1 and 2 of the four staves, the snare drum's marked.
    std::vector<int> passagePitches() { return quill::test::passagePitches (score->getModel(), { 1, 2, 3, 4 }, { 1, 2 }, 4); }

    Kit kit { KitShellKind::plugin };
    standin::HostServer server;
    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
    juce::StringArray alerts;
};
} // namespace drumlish_road_test

using drumlish_road_test::DrumlishRoadTest;
using standin::ScoreModel;

TEST_F (DrumlishRoadTest, TransposeToBFlatAndSignIt)
{
    const auto before = passagePitches();
    const auto run = host->call ("NOX_Drumlish", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    // Run leaves one message in the outbox; it must be processed before the tool's gadget and
    // source key can be checked.
    EXPECT_EQ (kit.getComm()->processHostOutbox(), 1);
    auto* tool = dynamic_cast<Drumlish*> (kit.getProductMgr().findProductByCode ("DVX"));
    ASSERT_NE (tool, nullptr);
    ASSERT_NE (tool->getGadget(), nullptr);
    auto state = tool->getState();
    EXPECT_EQ (state[dvx::IDs::sourceKey].toString(), "A_Major");

    state.setProperty (dvx::IDs::selectedKey, "Bb_Major", nullptr);
    tool->apply (false);
    ASSERT_TRUE (waitForRun (1));
    auto expected = before;
    // From A up to B flat is one semitone; pitches of 1000 and above are the marked ones.
    for (auto& p : expected)
        p += p < 1000 ? 1 : 0; // the snare drum stays
    EXPECT_EQ (passagePitches(), expected);

    tool->insertSignature();
    ASSERT_TRUE (waitForRun (2));
    // A handled call only shows that the server is done; its reply reaches the state on a later
    // message, so this needs a wait of its own.
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return state[dvx::IDs::sourceKey].toString() == "Bb_Major"; }, 5000))
        << state[dvx::IDs::sourceKey].toString();
    int signatures = 0;
    for (auto& o : score->getModel().findBar (0, 1)->objects)
        if (o->kind == ScoreModel::Kind::keySignature)
        {
            ++signatures;
            // B flat major has two flats, counted as negative sharps.
            EXPECT_EQ (o->sharps, -2);
            EXPECT_TRUE (o->major);
        }
    EXPECT_EQ (signatures, 1);
    // Signing the passage must not move its notes a second time.
    EXPECT_EQ (passagePitches(), expected);
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
}
} // namespace
} // namespace dvxm
