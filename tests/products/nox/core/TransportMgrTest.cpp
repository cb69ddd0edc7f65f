/*
 * Drives TransportMgr with a capturing sender in place of the host and checks which requests go
 * out, when, and how replies move the play line. Repeated stops run on ManualScheduler's clock, so
 * their timing is exact; polling uses a real thread and the message loop, so those tests pump
 * messages and accept a range. A standalone shell polls for the position while playing, a plugin
 * shell does not, and tests that need fixed request indexes use the plugin kind. The last test
 * destroys the manager while calls and replies are outstanding.
 */
#include "products/nox/core/TransportMgr.h"

#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistrar.h"
#include "products/nox/model/Transport.h"
#include "support/CapturingActionSender.h"
#include "support/FakeActionSender.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace transport_mgr_test
{
namespace
{
using quill::test::pumpMessagesFor;
using quill::test::pumpMessagesUntil;

class TransportTestTool : public Product
{
public:
    static constexpr const char* productCode = "TRT";
    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "TransportTest"; }
    juce::String getDisplayName() const override { return "TransportTest"; }
};

// Constructed during static initialisation, so the product code is registered before a test asks
// for it.
ProductRegistrar<TransportTestTool> transportToolRegistrar { ProductRegistrar<TransportTestTool>::defaultFactory };

// Delays in test time: nothing runs until the test moves the clock past it.
class ManualScheduler
{
public:
    // The returned function captures this, so the scheduler must outlive the manager that holds
    // it. A delay counts from now, which during advanceTo is the due time of the call being run.
    TransportMgr::Scheduler get()
    {
        return [this] (int delayMs, std::function<void()> call) { pending.push_back ({ now + delayMs, std::move (call) }); };
    }

    // Runs every call due by then, in due order, including calls scheduled on the way.
    void advanceTo (int time)
    {
        // Searches again after each call because that call may have scheduled more. A call due at
        // 200 that asks for another 200 ms is entered at 400 and still runs within the same
        // advance to 5000. On equal due times the one scheduled first goes first.
        for (;;)
        {
            auto next = std::min_element (pending.begin(), pending.end(),
                                          [] (const auto& a, const auto& b) { return a.due < b.due; });
            if (next == pending.end() || next->due > time)
                break;
            now = next->due;
            // Moved out and erased before it runs: the call may push to pending, which could
            // invalidate the iterator.
            auto call = std::move (next->call);
            pending.erase (next);
            call();
        }
        // Ends at the requested time even when nothing was due, so later delays count from there.
        now = time;
    }

    size_t numPending() const { return pending.size(); }

private:
    struct Entry
    {
        int due;
        std::function<void()> call;
    };

    int now = 0;
    std::vector<Entry> pending;
};

class TransportMgrTest : public ::testing::Test
{
protected:
    Product& makeProduct (KitShellKind kind)
    {
        products.setShellKind (kind);
        return *products.getOrCreateProduct (TransportTestTool::productCode);
    }

    // Tests keep the manager in a local variable, so it is destroyed before the sender, transport
    // and clock it was built with.
    std::unique_ptr<TransportMgr> makeMgr (KitShellKind kind = KitShellKind::standalone)
    {
        return std::make_unique<TransportMgr> (sender, transport, makeProduct (kind), clock.get());
    }

    // Counts the position requests captured so far, both from polling and from single updates.
    int polls() const { return static_cast<int> (sender.withMethod ("updatePlaybackLinePosition").size()); }

    quill::test::FakeActionSender kernel;
    ProductRegistry registry;
    // Built from kernel and registry, so those two have to be declared first.
    ProductMgr products { kernel, registry };
    quill::test::CapturingActionSender sender;
    Transport transport;
    ManualScheduler clock;
};

TEST_F (TransportMgrTest, AStopIsSentThreeTimes200msApart)
{
    auto mgr = makeMgr();
    mgr->sendStop();
    EXPECT_EQ (sender.transportActions(), juce::StringArray ("Stop"));
    EXPECT_FALSE (transport.isPlaying());

    // 199 and 200 bracket the moment of the first repetition, so one sent too early fails as well
    // as one too late.
    clock.advanceTo (199);
    EXPECT_EQ (sender.transportActions().size(), 1);
    clock.advanceTo (200);
    EXPECT_EQ (sender.transportActions().size(), 2);
    clock.advanceTo (400);
    EXPECT_EQ (sender.transportActions(), juce::StringArray ("Stop", "Stop", "Stop"));
    // A long jump ahead shows that the series ends at three and leaves nothing scheduled.
    clock.advanceTo (5000);
    EXPECT_EQ (sender.transportActions().size(), 3);
    EXPECT_EQ (clock.numPending(), 0u);

    for (const auto& request : sender.requests)
        EXPECT_FALSE (request.pressureLimited);
}

TEST_F (TransportMgrTest, PlayingAgainCancelsTheRepetitions)
{
    auto mgr = makeMgr (KitShellKind::plugin);
    mgr->sendStop();
    clock.advanceTo (100);
    mgr->sendPlay();
    // The scheduler gives back no handle for withdrawing a call, so the repetition due at 200
    // still runs. It has to find that a play came in between and send nothing.
    clock.advanceTo (5000);

    EXPECT_EQ (sender.transportActions(), juce::StringArray ("Stop", "Play"));
    EXPECT_EQ (clock.numPending(), 0u) << "nothing more is scheduled";
}

TEST_F (TransportMgrTest, ANewerStopTakesOverTheRepetitions)
{
    auto mgr = makeMgr();
    mgr->sendStop();
    clock.advanceTo (100);
    mgr->sendStop();

    // The stops at 0 and 100 leave the old repetition at 200 silent and the new ones at 300 and
    // 500 active, four stops in total.
    clock.advanceTo (200);
    EXPECT_EQ (sender.transportActions().size(), 2) << "the first stop's repetition at 200 ms does nothing";
    clock.advanceTo (300);
    EXPECT_EQ (sender.transportActions().size(), 3);
    clock.advanceTo (500);
    EXPECT_EQ (sender.transportActions().size(), 4);
    clock.advanceTo (5000);
    EXPECT_EQ (sender.transportActions().size(), 4);
}

TEST_F (TransportMgrTest, ScrubMovesThePlayLineAndLeavesTheRepetitionsAlone)
{
    auto mgr = makeMgr (KitShellKind::plugin);
    mgr->sendPlay();
    mgr->sendStop();
    Poser target (7, 128);
    // Marks the target as clear while keeping its bar and position; the play-from position must
    // come out with the same place but no longer clear.
    target.clear();
    mgr->scrubPlayLineTo (target);

    EXPECT_FALSE (transport.isPlaying());
    EXPECT_EQ (transport.getPlayLinePoser(), Poser (7, 128));
    EXPECT_EQ (transport.getPlayFromPoser(), Poser (7, 128));
    EXPECT_FALSE (transport.getPlayFromPoser().isClear());

    const auto scrubs = sender.withMethod ("setPlayLinePos");
    ASSERT_EQ (scrubs.size(), 1u);
    EXPECT_EQ (scrubs[0].argJson, R"({"dataStr": "7,128"})");
    EXPECT_FALSE (scrubs[0].pressureLimited);

    // The two repetitions of the earlier stop still fall due after the scrub.
    clock.advanceTo (5000);
    EXPECT_EQ (sender.transportActions(), juce::StringArray ("Play", "Stop", "Stop", "Stop"))
        << "a scrub is no stop of its own";
}

TEST_F (TransportMgrTest, PlayArgumentsAndRepliesMoveThePlayLine)
{
    auto mgr = makeMgr (KitShellKind::plugin);
    mgr->sendPlayFrom ({ 3, 512 });
    EXPECT_TRUE (transport.isPlaying());
    ASSERT_EQ (sender.requests.size(), 1u);
    EXPECT_EQ (sender.requests[0].argJson, R"({"transportAction": "PlayFrom", "barId": 3, "pos": 512})");

    mgr->scrubPlayLineTo ({ 4, 0 });
    // Remembered so that replies can be given to the scrub itself; request 0 is the PlayFrom.
    const auto scrub = sender.requests.size() - 1;

    ASSERT_TRUE (sender.reply (scrub, juce::var (false)));
    // Replies are applied through the message loop, so it has to run before an unchanged line
    // means anything.
    pumpMessagesFor (50);
    EXPECT_EQ (transport.getPlayLinePoser(), Poser (4, 0)) << "false: a bar outside the score";

    ASSERT_TRUE (sender.replyWithJson (scrub, R"({"currentPlaybackPosBar": 9, "currentPlaybackPosSr": 64})"));
    // Checked before the loop is pumped: the reply has been delivered but must not have touched
    // the transport yet.
    EXPECT_EQ (transport.getPlayLinePoser(), Poser (4, 0)) << "applied in a later turn of the loop";
    EXPECT_TRUE (pumpMessagesUntil ([&] { return transport.getPlayLinePoser() == Poser (9, 64); }));

    // The scrub ended playback, so a reply to the older PlayFrom that says "playing" moves the
    // line but must not start it again.
    ASSERT_TRUE (sender.replyWithJson (0, R"({"playing": true, "currentPlaybackPosBar": 10, "currentPlaybackPosSr": 0})"));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return transport.getPlayLinePoser() == Poser (10, 0); }));
    EXPECT_FALSE (transport.isPlaying()) << "the host's playing state is not read";
}

TEST_F (TransportMgrTest, PluginShellNeverPolls)
{
    auto mgr = makeMgr (KitShellKind::plugin);
    mgr->sendPlay();
    mgr->sendPlayFrom ({ 1, 0 });
    mgr->resumePlayLinePollingIfPlaying();
    EXPECT_FALSE (mgr->getUpdater().isPolling());

    // Long enough for about three polls at the standalone interval.
    pumpMessagesFor (300);
    EXPECT_EQ (polls(), 0);
    EXPECT_EQ (sender.purges, 0);
}

TEST_F (TransportMgrTest, PlayPollsPressureLimitedAfterPurgingAndStopEndsIt)
{
    auto mgr = makeMgr();
    mgr->sendPlay();
    ASSERT_TRUE (mgr->getUpdater().isPolling());
    EXPECT_EQ (sender.purges, 1);

    pumpMessagesFor (550);
    const auto polled = sender.withMethod ("updatePlaybackLinePosition");
    // One every 100 ms; a loaded machine may lose one or two turns.
    EXPECT_GE (polled.size(), 3u);
    EXPECT_LE (polled.size(), 7u);
    for (const auto& request : polled)
    {
        EXPECT_TRUE (request.pressureLimited);
        // The purge has to come before the first poll, otherwise it would drop requests of the new
        // run.
        EXPECT_EQ (request.purgesBefore, 1);
        EXPECT_TRUE (request.arg.isVoid());
    }
    EXPECT_FALSE (sender.withMethod ("transport")[0].pressureLimited);

    mgr->sendStop();
    EXPECT_FALSE (mgr->getUpdater().isPolling()) << "the poll thread has been joined";
    // Taken right after the stop, so a request still waiting in the message queue would raise the
    // count during the next pump.
    const auto atStop = polls();
    pumpMessagesFor (300);
    EXPECT_EQ (polls(), atStop) << "requests posted before the stop are not sent once stopped";

    mgr->sendPlay();
    EXPECT_EQ (sender.purges, 2) << "each start drops the replies of the previous polling";
    // Stops polling without sending a transport action, so the play state stays and the resume
    // below can start again.
    mgr->stopPlayLinePolling();
    EXPECT_FALSE (mgr->getUpdater().isPolling());
    EXPECT_TRUE (transport.isPlaying()) << "closing the editor stops polling, not playback";

    mgr->resumePlayLinePollingIfPlaying();
    EXPECT_TRUE (mgr->getUpdater().isPolling());
    EXPECT_EQ (sender.purges, 3);
}

TEST_F (TransportMgrTest, PollingGoesOnUntilTheUserActsAndEndsByItselfWhenTheTransportStops)
{
    auto mgr = makeMgr();
    mgr->sendPlay();
    pumpMessagesFor (250);
    // The most recent request after 250 ms of playing is a poll, so the reply below is treated as
    // a polled position.
    const auto first = sender.requests.size() - 1;

    // The host stopped at the end of the score; its replies still move the line.
    ASSERT_TRUE (sender.replyWithJson (first, R"({"playing": false, "currentPlaybackPosBar": 12, "currentPlaybackPosSr": 768})"));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return transport.getPlayLinePoser() == Poser (12, 768); }));
    // The "playing": false in the reply does not end polling; the transport's own state does.
    EXPECT_TRUE (mgr->getUpdater().isPolling());

    // Called on the transport directly, past the manager, so nothing tells the updater to stop and
    // its loop has to notice.
    transport.stop();
    EXPECT_TRUE (pumpMessagesUntil ([&] { return ! mgr->getUpdater().isPolling(); }, 1000))
        << "the loop ends once it finds the transport stopped";
}

TEST_F (TransportMgrTest, ASingleUpdateIsNotPressureLimited)
{
    auto mgr = makeMgr();
    mgr->requestPlaybackLinePositionUpdate();
    // The request goes out in a later turn of the message loop, so none may be captured before
    // pumping.
    EXPECT_TRUE (sender.requests.empty()) << "posted to the message thread";
    EXPECT_TRUE (pumpMessagesUntil ([&] { return polls() == 1; }));
    EXPECT_FALSE (sender.requests[0].pressureLimited);

    ASSERT_TRUE (sender.replyWithJson (0, R"({"currentPlaybackPosBar": 2, "currentPlaybackPosSr": 5})"));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return transport.getPlayLinePoser() == Poser (2, 5); }));
}

// Run under AddressSanitizer as well: every call below falls due after the manager is gone.
TEST (TransportMgrLifetimeTest, CallsThatFallDueAfterTheManagerWentDoNothing)
{
    quill::test::FakeActionSender kernel;
    ProductRegistry registry;
    ProductMgr products { kernel, registry };
    // The product, sender and transport live outside the block so that late calls reach valid
    // objects after the manager is destroyed.
    auto& product = *products.getOrCreateProduct (TransportTestTool::productCode);
    quill::test::CapturingActionSender sender;
    Transport transport;

    {
        TransportMgr mgr (sender, transport, product); // the real 200 ms timers
        mgr.sendPlay();
        pumpMessagesFor (120); // a poll or two posted
        mgr.sendStop();        // repetitions scheduled
        mgr.requestPlaybackLinePositionUpdate();
        mgr.scrubPlayLineTo ({ 3, 0 });
        // Request 0 is the Play. Its reply is queued here, and the block ends without pumping
        // again, so it comes up after the manager is gone.
        ASSERT_TRUE (sender.replyWithJson (0, R"({"currentPlaybackPosBar": 8, "currentPlaybackPosSr": 0})")); // a posted reply
    }

    const auto sentBefore = sender.requests.size();
    // Answers the captured requests once more, now that the object behind their callbacks no
    // longer exists.
    for (size_t i = 0; i < sentBefore; ++i)
        sender.replyWithJson (i, R"({"currentPlaybackPosBar": 9, "currentPlaybackPosSr": 0})");
    // Covers both stop repetitions, due 200 and 400 ms after the stop, plus the updates and
    // replies still queued.
    pumpMessagesFor (700);

    EXPECT_EQ (sender.requests.size(), sentBefore);
    // The scrub's position stands; bar 8 or 9 would mean that a late reply was applied.
    EXPECT_EQ (transport.getPlayLinePoser(), Poser (3, 0));
}
} // namespace
} // namespace transport_mgr_test
} // namespace
} // namespace nox
