// The velocity lane and its tool on the key editor's road: the real tool retrieves a score
// from the stand-in, a stroke on a lane built on its model reaches the real script, and the
// simulated score plays the drawn velocities.
#include "products/nox/core/INoxara.h"
#include "products/nox/lanes/VelCon.h"
#include "standin/score/ScoreModel.h"
#include "support/GestureDriver.h"
#include "support/KeyEditorRoad.h"

#include <gtest/gtest.h>

namespace nox::ve
{
namespace
{
namespace vel_lane_road_gui_test
{
using quill::test::GestureDriver;

// One violin: a written C4 at 1:0 and a phantom E4 from 1:512 to 1:768 at velocity 100.
constexpr auto velRoadDescription = R"({"tempo": 120, "bars": [{"meter": "4/4"}, {}, {}, {}],
    "staves": [{"fullName": "Violin", "bars": [{"bar": 1,
        "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 60}]}],
        "texts": [{"pos": 512, "text": "~N64,100"}, {"pos": 768, "text": "~N64,0"}]}]}],
    "selection": {"passage": {"firstBar": 1, "lastBar": 4, "topStaff": 1, "bottomStaff": 1}}})";

const standin::ScoreModel::Note* hostWrittenNote (standin::ScoreModel& model)
{
    if (const auto* bar = model.findBar (1, 1))
        for (const auto& object : bar->objects)
            if (object->kind == standin::ScoreModel::Kind::noteRest && ! object->notes.empty())
                return object->notes.front().get();
    return nullptr;
}

// The texts of bar 1 of staff 1 in the host's score, as "pos text".
juce::StringArray hostVelTexts (standin::ScoreModel& model)
{
    juce::StringArray found;
    if (const auto* bar = model.findBar (1, 1))
        for (const auto& object : bar->objects)
            if (object->kind == standin::ScoreModel::Kind::text)
                found.add (juce::String (object->position) + " " + standin::ScoreModel::plainText (object->text));
    found.sort (false);
    return found;
}
} // namespace vel_lane_road_gui_test
} // namespace

using namespace vel_lane_road_gui_test;

TEST (VelLaneRoadGuiTest, AStrokeSetsTheScoresPlaybackVelocitiesAndCtrlSwitchesThemOff)
{
    quill::test::KeyEditorRoad road ("");
    road.openDescription (velRoadDescription);
    ASSERT_TRUE (road.open());

    // The velocity lane of the retrieved staff at 0.25 px per tick, 127 px high (row y is
    // velocity 127 - y): the written note's stick at x 0, the phantom note's at x 128.
    auto& score = road.noxara().getScore();
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    camera.tree.setProperty (CameraState::zoomX, 0.25, nullptr);
    const Staff staff (score.getStaffList().getChild (0));
    ASSERT_EQ (staff.getNoteListSt().getNumChildren(), 2);
    VelCon velCon (staff, road.noxara(), LaneContext (score, camera, snap));
    velCon.setSize (1024, 127);
    GestureDriver driver (velCon);

    driver.drag ({ 4.0f, 127.0f - 90.0f }, { { 132.0f, 127.0f - 45.0f } });
    ASSERT_TRUE (road.road.waitForCalls ("noteVel", 1));
    EXPECT_EQ (road.road.argumentsOf ("noteVel")[0]["dataStr"].toString(), "1,1,W,1,0,,T,90;1,1,C,512,64,256,F,45");
    const auto* written = hostWrittenNote (road.hostModel());
    ASSERT_NE (written, nullptr);
    EXPECT_TRUE (written->useOriginalVelocity);
    EXPECT_EQ (written->originalVelocity, 90);
    EXPECT_EQ (hostVelTexts (road.hostModel()), juce::StringArray ({ "512 ~N64,45", "768 ~N64,0" }));

    driver.click ({ 4.0f, 60.0f }, GestureDriver::ctrl);
    ASSERT_TRUE (road.road.waitForCalls ("noteVel", 2));
    EXPECT_EQ (road.road.argumentsOf ("noteVel")[1]["dataStr"].toString(), "1,1,W,1,0,,F,-1");
    EXPECT_FALSE (hostWrittenNote (road.hostModel())->useOriginalVelocity);
    EXPECT_EQ (hostVelTexts (road.hostModel()), juce::StringArray ({ "512 ~N64,45", "768 ~N64,0" }));
    road.road.expectNoErrors();
}
} // namespace nox::ve
