/*
 * Checks what a playback position reply does to the Transport and which position requests are sent
 * at all. Replies are handed straight to the updater as parsed JSON, and a capturing sender
 * records the requests, so neither a connection nor a running poll thread is needed.
 */
#include "products/nox/core/PlaybackLinePositionUpdater.h"

#include "products/nox/model/Transport.h"
#include "support/CapturingActionSender.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <limits>

namespace nox
{
namespace
{
namespace playback_line_position_updater_test
{
namespace
{
TEST (PlaybackLinePositionUpdaterTest, RepliesMoveThePlayLineMeterAndTime)
{
    // The parts of a reply apply independently: bar 0 with an empty meter leaves both as they
    // were, yet its time of 50 is taken. Bar and position go together, so a bar below 1 discards
    // the position too, while a missing position counts as 0, turning bar 2 into "2,0". A reply
    // that is not an object changes nothing.
    struct Case
    {
        const char* reply;
        const char* meter;
        const char* playLine;
        // A var rather than a number, so that a void value can stand for a time that was never
        // set.
        juce::var time;
    };

    // Before each reply: meter "4/4", play line "1,0", no time.
    const Case cases[] {
        { R"({"currentMeter": "3/4", "currentPlaybackPosBar": 5, "currentPlaybackPosSr": 256, "currentTimeMillis": 1234})",
          "3/4", "5,256", 1234 },
        { R"({"currentMeter": "", "currentPlaybackPosBar": 0, "currentPlaybackPosSr": 99, "currentTimeMillis": 50})",
          "4/4", "1,0", 50 },
        { R"({"currentPlaybackPosBar": -3, "currentPlaybackPosSr": 10})", "4/4", "1,0", {} },
        { R"({"currentMeter": "6/8", "playing": true})", "6/8", "1,0", {} },
        { R"({"currentPlaybackPosBar": 2})", "4/4", "2,0", {} },
        { R"({"currentTimeMillis": 1765432109876})", "4/4", "1,0", juce::int64 (1765432109876) },
        // Numbers beyond the integers' ranges read as their nearest ends, never as an overflow.
        { R"({"currentPlaybackPosBar": 1e300, "currentPlaybackPosSr": -1e300, "currentTimeMillis": 1e300})", "4/4",
          "2147483647,-2147483648", std::numeric_limits<juce::int64>::max() },
        { "false", "4/4", "1,0", {} },
        { R"([{"currentPlaybackPosBar": 5}])", "4/4", "1,0", {} },
        { R"("5,256")", "4/4", "1,0", {} },
    };

    quill::test::CapturingActionSender sender;

    for (const auto& c : cases)
    {
        // A fresh transport for each case, since a value the reply leaves alone must show the
        // starting state and not the previous case's result.
        Transport transport;
        transport.tree.setProperty (Transport::playLineMeter, "4/4", nullptr);
        transport.setPlayLinePoser ({ 1, 0 });
        PlaybackLinePositionUpdater updater (sender, transport);

        // Called directly, so the changes are in place when it returns and can be checked at once.
        updater.applyPlaybackLinePositionInfoOnMessageThread (juce::JSON::parse (c.reply));

        EXPECT_EQ (transport.tree[Transport::playLineMeter].toString(), c.meter) << c.reply;
        EXPECT_EQ (transport.getPlayLinePoser().toString(), c.playLine) << c.reply;
        EXPECT_EQ (transport.tree[Transport::timeMillis], c.time) << c.reply;
    }
}

TEST (PlaybackLinePositionUpdaterTest, PolledRequestsAreDroppedOnceTheTransportStopped)
{
    quill::test::CapturingActionSender sender;
    Transport transport;
    PlaybackLinePositionUpdater updater (sender, transport);

    // The argument true marks a request of the poll. The transport has not been started, so it is
    // dropped.
    updater.sendPlaybackLinePositionRequest (true);
    EXPECT_TRUE (sender.requests.empty());

    transport.play();
    updater.sendPlaybackLinePositionRequest (true);
    updater.sendPlaybackLinePositionRequest (false);
    transport.stop();
    // The same stopped state as at the start, but as a single update this one is sent. Of the four
    // calls only the first leaves no request.
    updater.sendPlaybackLinePositionRequest (false);

    // Stops the test on a wrong count, because the checks below index into the list.
    ASSERT_EQ (sender.requests.size(), 3u);
    EXPECT_EQ (sender.requests[0].method, "updatePlaybackLinePosition");
    EXPECT_TRUE (sender.requests[0].pressureLimited);
    EXPECT_FALSE (sender.requests[1].pressureLimited);
    EXPECT_FALSE (sender.requests[2].pressureLimited) << "a single update goes whether playing or not";
}

TEST (PlaybackLinePositionUpdaterTest, ThePollThreadHasItsName)
{
    quill::test::CapturingActionSender sender;
    Transport transport;
    PlaybackLinePositionUpdater updater (sender, transport);
    // The thread is only constructed, not started; its name is already set by then.
    PlaybackLinePositionUpdater::PollThread thread (updater);
    EXPECT_EQ (thread.getThreadName(), "Noxara PlaybackLinePosition Poll Thread");
}
} // namespace
} // namespace playback_line_position_updater_test
} // namespace
} // namespace nox
