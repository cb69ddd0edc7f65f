#include "products/nox/core/VstPlayHeadTransportSync.h"

#include "products/nox/model/Score.h"
#include "products/nox/model/Transport.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace vst_play_head_transport_sync_test
{
namespace
{
TEST (VstPlayHeadTransportSyncTest, FollowsThePlayHead)
{
    Score score { juce::ValueTree (Score::SCORE) };
    for (int id = 1; id <= 4; ++id)
    {
        score.getOrCreateBar (id);
        score.setBarLength (id, 1024);
    }
    Transport transport;
    transport.setPlayLinePoser ({ 1, 0 });
    VstPlayHeadTransportSync sync (score, transport);

    sync.handleAsyncUpdate();
    EXPECT_FALSE (transport.tree.hasProperty (Transport::playStatus)) << "no snapshot yet";

    struct Step
    {
        double quarters;
        bool playing;
        const char* status; // "" while nothing was ever written
        const char* playLine;
    };
    const Step steps[] {
        { 2.0, false, "", "1,0" },             // the first state seen never stops the transport
        { 4.5, true, "1", "2,128" },           // starts: ticks = quarters x 256
        { 5.0, true, "1", "2,256" },           // keeps following while playing
        { 1.998, true, "1", "1,511" },         // rounded to the nearest tick
        { 6.0, false, "2", "1,511" },          // stops where it was
        { 7.0, false, "2", "1,511" },          // stopped: the line stays
        { -1.0, true, "1", "1,511" },          // before the score: plays, no place
        { 40.0, true, "1", "4,7168" },         // past the end: the last bar, beyond its length
    };

    for (const auto& step : steps)
    {
        sync.setSnapshotForTesting (step.quarters, step.playing);
        sync.handleAsyncUpdate();
        EXPECT_EQ (transport.tree[Transport::playStatus].toString(), step.status) << step.quarters;
        EXPECT_EQ (transport.getPlayLinePoser().toString(), step.playLine) << step.quarters;
    }
}

TEST (VstPlayHeadTransportSyncTest, AFirstStateThatPlaysStartsTheTransport)
{
    Score score { juce::ValueTree (Score::SCORE) };
    score.getOrCreateBar (1);
    score.setBarLength (1, 1024);
    Transport transport;
    transport.stop();
    VstPlayHeadTransportSync sync (score, transport);

    sync.setSnapshotForTesting (1.0, true);
    sync.handleAsyncUpdate();
    EXPECT_TRUE (transport.isPlaying());
    EXPECT_EQ (transport.getPlayLinePoser(), Poser (1, 256));
    EXPECT_EQ (transport.getCurrentPlayStartedFrom(), Poser (1, 256)) << "the line is placed before playing starts";
}
} // namespace
} // namespace vst_play_head_transport_sync_test
} // namespace
} // namespace nox
