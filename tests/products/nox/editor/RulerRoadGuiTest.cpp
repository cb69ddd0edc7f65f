// The ruler under the editor's viewport controller on the real main tool, end to end with the
// stand-in running the real script on the string-quartet sample (two hit points): adding and
// dragging hit points, moving the play line and playing from the button change the host.
#include "products/nox/core/INoxara.h"
#include "products/nox/editor/EditorViewportController.h"
#include "products/nox/model/ScoreMetaData.h"
#include "products/nox/tempo/HitPointLabelElem.h"
#include "standin/host/StandinHost.h"
#include "standin/score/ScoreModel.h"
#include "support/GestureDriver.h"
#include "support/KeyEditorRoad.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace ruler_road_gui_test
{
const standin::ScoreModel::HitPoint* findHostHitPoint (standin::ScoreModel& model, const juce::String& label)
{
    for (const auto& point : model.hitPoints)
        if (point.label == label)
            return &point;
    return nullptr;
}

HitPointLabelElem* findLabel (ruler::Ruler& ruler, const juce::String& text)
{
    for (const auto& label : ruler.getLabels())
        if (label->getHitPoint() && label->getHitPoint()->getLabel() == text)
            return label.get();
    return nullptr;
}

TEST (RulerRoadGuiTest, HitPointsPlayLineAndPlaybackReachTheHost)
{
    quill::test::KeyEditorRoad road;
    ASSERT_TRUE (road.open());
    auto& noxara = road.noxara();
    auto& transport = noxara.getTransport();
    transport.tree.setProperty (Transport::playLineDelayMillis, 0, nullptr);

    // Bars 1-4 in 4/4, 5-8 in 3/4 at 0.1 px per tick: the score ends at x 716.8.
    auto keyEditorState = noxara.getScore().getOrCreateScoreMetaData().getOrCreateKeyEditorState();
    auto camera = keyEditorState.getOrCreateCameraState();
    camera.tree.setProperty (CameraState::zoomX, 0.1, nullptr);
    viewport::EditorViewportController controller (
        transport, LaneContext (noxara.getScore(), camera, SnapSettings (keyEditorState.getOrCreateSnapSettings())), noxara);
    controller.setSize (820, 200);
    quill::test::GestureDriver driver (controller);
    auto& ruler = controller.getRuler();
    auto& button = ruler.getPlayFromBtn();
    ASSERT_EQ (ruler.getLabels().size(), 2u);
    EXPECT_EQ (controller.getScrollX(), 0.0f);

    // Shift-click in the lower stripe at tick 6500 (bar 8, tick 100): the host makes "New hit
    // point" there, and its reply rebuilds the labels with the new one open.
    const juce::Point<float> addAt (650.0f, 23.0f);
    ASSERT_FALSE (button.viewBounds().contains (addAt));
    driver.click (addAt, quill::test::GestureDriver::shift);
    ASSERT_TRUE (road.waitForHost ([] (standin::ScoreModel& m) { return findHostHitPoint (m, "New hit point") != nullptr; }));
    EXPECT_EQ (road.hostModel().hitPoints.size(), 3u);
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] {
        auto* added = findLabel (ruler, "New hit point");
        return added != nullptr && ! added->isPending() && added->isOpen();
    }));
    EXPECT_EQ (ruler.getLabels().size(), 3u);
    auto* added = findLabel (ruler, "New hit point");
    EXPECT_EQ (added->getHitPoint()->getPoser().getBarId(), 8);
    EXPECT_NEAR (added->getHitPoint()->getPoser().getPos(), 100, 2) << "as the host turned its time back into a place";
    const auto addedMillis = findHostHitPoint (road.hostModel(), "New hit point")->timeMillis;

    // Dragging the open label 100 px left moves that hit point in the score to bar 6 tick 636.
    const auto grip = juce::Point<float> (added->getViewX() + 5.0f, 31.0f);
    const auto oldTree = added->getHitPoint()->tree;
    driver.drag (grip, { grip.translated (-50.0f, 0.0f), grip.translated (-100.0f, 0.0f) });
    ASSERT_TRUE (road.road.waitForCalls ("editHitPoint", 1));
    ASSERT_TRUE (road.waitForHost ([&] (standin::ScoreModel& m) {
        const auto* point = findHostHitPoint (m, "New hit point");
        return point != nullptr && point->timeMillis < addedMillis;
    }));
    EXPECT_EQ (road.hostModel().hitPoints.size(), 3u);
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] {
        auto* moved = findLabel (ruler, "New hit point");
        return moved != nullptr && moved->getHitPoint()->tree != oldTree;
    }));
    const auto moved = findLabel (ruler, "New hit point")->getHitPoint()->getPoser();
    EXPECT_EQ (moved.getBarId(), 6);
    EXPECT_NEAR (moved.getPos(), 636, 2);
    EXPECT_EQ (findLabel (ruler, "New hit point")->getHitPoint()->getTimeMillis(),
               findHostHitPoint (road.hostModel(), "New hit point")->timeMillis);

    // A plain click at tick 2500 (bar 3, tick 452) moves the host's play line to the beat.
    const juce::Point<float> scrubAt (250.0f, 23.0f);
    ASSERT_FALSE (button.viewBounds().contains (scrubAt));
    driver.click (scrubAt);
    ASSERT_TRUE (road.waitForHost ([] (standin::ScoreModel& m) { return m.playLineBar == 3 && m.playLinePosition == 256; }));
    EXPECT_EQ (transport.getPlayFromPoser(), Poser (3, 256));

    // The play-from button now stands there; it starts the host's playback, then stops it.
    auto& desk = road.road.host->getDesk();
    road.road.clockMs = 0.0;
    EXPECT_FLOAT_EQ (button.viewBounds().getX(), 230.4f);
    driver.click (button.viewBounds().getCentre());
    ASSERT_TRUE (road.road.waitForCalls ("transport", 1));
    EXPECT_EQ (road.road.argumentsOf ("transport")[0]["transportAction"].toString(), "PlayFrom");
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return desk.isPlaying(); }));
    EXPECT_TRUE (button.showsPlaying());

    driver.click (button.viewBounds().getCentre());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! desk.isPlaying(); }));
    EXPECT_FALSE (button.showsPlaying());
    quill::test::pumpMessagesFor (30);
    road.road.expectNoErrors();
}
} // namespace ruler_road_gui_test
} // namespace
} // namespace nox
