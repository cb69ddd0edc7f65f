// The tempo tray end to end in one process: the tray on the real main tool over the
// string-quartet sample, its real host link, the stand-in running the real scripts. Strokes
// drawn with the mouse on the tray's lane reach the score as hidden tempo texts, and leave it
// again.
#include "products/nox/core/INoxara.h"
#include "products/nox/tempo/TempoTray.h"
#include "standin/score/ScoreModel.h"

#include "support/GestureDriver.h"
#include "support/KeyEditorRoad.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace tempo_tray_road_gui_test
{
// The hidden tempo texts the tool draws (those starting with "~") in one bar of the system
// staff, as "pos text".
juce::StringArray drawnTextsInBar (standin::ScoreModel& model, int bar)
{
    juce::StringArray found;
    if (const auto* b = model.findBar (0, bar))
        for (const auto& object : b->objects)
            if (object->kind == standin::ScoreModel::Kind::text && ! object->deleted)
                if (const auto text = standin::ScoreModel::plainText (object->text); text.startsWith ("~"))
                    found.add (juce::String (object->position) + " " + text);
    return found;
}

TEST (TempoTrayRoadGuiTest, StrokesOnTheLaneDrawAndEraseTempoInTheScore)
{
    quill::test::KeyEditorRoad road;
    ASSERT_TRUE (road.open());
    auto& noxara = road.noxara();
    auto& score = road.score();

    auto tempoState = noxara.getNoxState().getOrCreateTempoState();
    tempoState.tree.setProperty (NoxTempoState::chompMode, false, nullptr);
    tempoState.getSnapping().utilSetTicksWithOff ("64");
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    TempoTray tray (score.getOrCreateTempoCurve(), LaneContext (score, camera, snap), noxara, tempoState);
    tray.setSize (1000, 200);

    // The curve is fetched as when the tray opens.
    noxara.requestTempoCurveAfterTrayOpened();
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! noxara.isTempoCurveLoadPending(); }, 10000));
    ASSERT_GT (tray.getLane().getMarkElems().size(), 0u) << "the sample's tempo marks arrived";
    ASSERT_TRUE (drawnTextsInBar (road.hostModel(), 2).isEmpty());

    auto& lane = tray.getLane();
    const auto at = [&] (int bar, int pos, float value)
    { return juce::Point<float> (100.0f + lane.poserToViewX (bar, pos), lane.valToViewY (value)); };
    auto hitPoints = score.getOrCreateHitPointList().tree;
    hitPoints.removeAllChildren (nullptr);

    // A left-button stroke across bar 2: one node per snapped sample, one text per node.
    quill::test::GestureDriver driver (tray);
    driver.drag (at (2, 0, 90.0f), { at (2, 256, 100.0f), at (2, 512, 110.0f), at (2, 768, 120.0f) });
    ASSERT_TRUE (road.road.waitForCalls ("editTempoCurve", 1));
    const auto drawn = drawnTextsInBar (road.hostModel(), 2);
    EXPECT_TRUE (drawn.contains ("0 ~|q=90")) << drawn.joinIntoString (", ");
    EXPECT_TRUE (drawn.contains ("768 ~|q=120")) << drawn.joinIntoString (", ");
    EXPECT_EQ (drawn.size(), 4) << drawn.joinIntoString (", ");
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return hitPoints.getNumChildren() == 2; }, 10000))
        << "the reply's hit points reach the local list";

    // A Ctrl-stroke over it takes them out again.
    hitPoints.removeAllChildren (nullptr);
    driver.drag (at (2, 768, 150.0f), { at (2, 300, 150.0f), at (1, 900, 150.0f) }, quill::test::GestureDriver::ctrl);
    EXPECT_TRUE (score.getOrCreateTempoCurve().findNodesIncl (Poser (2, 0), Poser (2, 768)).empty());
    ASSERT_TRUE (road.road.waitForCalls ("eraseTempoCurve", 1));
    EXPECT_TRUE (drawnTextsInBar (road.hostModel(), 2).isEmpty()) << drawnTextsInBar (road.hostModel(), 2).joinIntoString (", ");
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return hitPoints.getNumChildren() == 2; }, 10000));
    road.road.expectNoErrors();
}
} // namespace tempo_tray_road_gui_test
} // namespace
} // namespace nox
