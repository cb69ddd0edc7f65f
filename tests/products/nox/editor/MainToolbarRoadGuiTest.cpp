// The main toolbar built on the real main tool on the key editor's road: the play button
// plays and stops the host, and the play-line polling moves the displays.
#include "products/nox/core/INoxara.h"
#include "products/nox/editor/MainToolbar.h"
#include "products/nox/model/Score.h"
#include "products/nox/model/ScoreMetaData.h"
#include "products/nox/model/Transport.h"
#include "standin/host/StandinHost.h"
#include "support/GestureDriver.h"
#include "support/KeyEditorRoad.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace main_toolbar_road_gui_test
{
TEST (MainToolbarRoadGuiTest, PlayButtonPlaysAndStopsTheHostWhileTheDisplaysFollowThePlayLine)
{
    quill::test::KeyEditorRoad road;
    ASSERT_TRUE (road.open());

    auto& noxara = road.noxara();
    auto& transport = noxara.getTransport();
    // Shown as the host reports it, without the sound set's delay.
    transport.tree.setProperty (Transport::playLineDelayMillis, 0, nullptr);
    auto keyEditorState = noxara.getScore().getOrCreateScoreMetaData().getOrCreateKeyEditorState();
    MainToolbar toolbar (keyEditorState, transport, noxara);
    toolbar.setSize (700, 30);
    quill::test::GestureDriver driver (toolbar);

    auto& bar = toolbar.getTransportBar();
    auto& desk = road.road.host->getDesk();
    const auto playButton = juce::Point<float> (242 + 20, 15);

    road.road.clockMs = 0.0;
    driver.click (playButton);
    EXPECT_TRUE (transport.isPlaying());
    EXPECT_TRUE (bar.getPlayButton().showsPlaying());
    ASSERT_TRUE (road.road.waitForCalls ("transport", 1));
    EXPECT_EQ (road.road.argumentsOf ("transport")[0]["transportAction"].toString(), "Play");
    EXPECT_TRUE (desk.isPlaying());
    // A poll answered after the play ran: the host's playback started at clock 0.
    ASSERT_TRUE (road.road.waitForCalls ("updatePlaybackLinePosition", 1));

    // Playback starts at the selection (bar 2, which takes about 2.1 s at the sample's tempo):
    // three seconds later the polled play line is in bar 3, and both displays show it.
    road.road.clockMs = 3000.0;
    const auto followed = quill::test::pumpMessagesUntil ([&] {
        const auto millis = transport.tree[Transport::timeMillis];
        return bar.getPoserDisplay().getShownBar() == 3 && transport.getPlayLinePoser().getBarId() == 3
               && static_cast<int> (millis) >= 3000 && bar.getTimeDisplay().getShownText() == TimeDisplay::formatTime (millis);
    }, 10000);
    EXPECT_TRUE (followed) << "bar " << bar.getPoserDisplay().getShownBar() << ", time "
                           << bar.getTimeDisplay().getShownText() << ", transport " << transport.tree.toXmlString();
    EXPECT_GT (bar.getPoserDisplay().getShownBeat(), 0) << "the host reported the meter with the play line";
    // The start level the host reported; no tempo point, as the tempo tray is closed.
    EXPECT_EQ (bar.getTempoDisplay().getShownText(), "111.9");

    driver.click (playButton);
    EXPECT_FALSE (transport.isPlaying());
    EXPECT_FALSE (bar.getPlayButton().showsPlaying());
    ASSERT_TRUE (road.road.waitForCalls ("transport", 2));
    EXPECT_EQ (road.road.argumentsOf ("transport")[1]["transportAction"].toString(), "Stop");
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! desk.isPlaying(); }, 5000));
    road.road.expectNoErrors();
}
} // namespace main_toolbar_road_gui_test
} // namespace
} // namespace nox
