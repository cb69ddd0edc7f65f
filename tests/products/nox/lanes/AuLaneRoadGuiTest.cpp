// The automation lane and its tool on the key editor's road: the real tool retrieves a score
// from the stand-in, gestures on a lane built on its model reach the real script, and the
// simulated staff holds the automation texts the script wrote.
#include "products/nox/core/INoxara.h"
#include "products/nox/lanes/AuLane.h"
#include "products/nox/lanes/AuLaneTool.h"
#include "products/nox/model/SoundSet.h"
#include "standin/score/ScoreModel.h"
#include "support/GestureDriver.h"
#include "support/KeyEditorRoad.h"

#include <gtest/gtest.h>

namespace nox::au
{
namespace
{
namespace au_lane_road_gui_test
{
using quill::test::GestureDriver;

juce::String roadDescription (const char* soundSet)
{
    return juce::String (R"({"tempo": 120, "bars": [{"meter": "4/4"}, {}, {}, {}],
        "staves": [{"fullName": "Violin", "soundSet": ")") + soundSet + R"(", "bars": []}],
        "selection": {"passage": {"firstBar": 1, "lastBar": 4, "topStaff": 1, "bottomStaff": 1}}})";
}

// The texts of a bar of staff 1 in the host's score, as "pos text".
juce::StringArray hostTexts (standin::ScoreModel& model, int bar)
{
    juce::StringArray found;
    if (const auto* b = model.findBar (1, bar))
        for (const auto& object : b->objects)
            if (object->kind == standin::ScoreModel::Kind::text)
                found.add (juce::String (object->position) + " " + standin::ScoreModel::plainText (object->text));
    return found;
}

int countContaining (const juce::StringArray& texts, const char* piece)
{
    int n = 0;
    for (const auto& t : texts)
        n += t.contains (piece) ? 1 : 0;
    return n;
}

// A lane of the first retrieved staff on the tool's own model, at 0.25 px per tick (bar b
// starts at x = 256 (b - 1)), 139 px high (value v on row 133 - v), with its tool.
struct RoadLane
{
    RoadLane (INoxara& noxara, int controlNum)
    {
        auto& score = noxara.getScore();
        camera.tree.setProperty (CameraState::zoomX, 0.25, nullptr);
        lane = std::make_unique<AuLane> (Staff (score.getStaffList().getChild (0)), controlNum,
                                         LaneContext (score, camera, snap), noxara);
        tool = std::make_unique<AuLaneTool> (*lane, noxara);
        lane->setSize (1024, 139);
        lane->setTool (tool.get());
        lane->setAuLaneTool (tool.get());
        tool->connectToCanvas (*lane);
    }
    ~RoadLane()
    {
        tool.reset();
        lane.reset();
    }

    static juce::Point<float> at (int bar, int pos, int value) { return { ((bar - 1) * 1024 + pos) * 0.25f, 133.0f - value }; }

    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    std::unique_ptr<AuLane> lane;
    std::unique_ptr<AuLaneTool> tool;
};
} // namespace au_lane_road_gui_test
} // namespace

using namespace au_lane_road_gui_test;

TEST (AuLaneRoadGuiTest, DrawnAndErasedNodesBecomeTheScoresAutomationTexts)
{
    quill::test::KeyEditorRoad road ("");
    road.openDescription (roadDescription ("default"));
    ASSERT_TRUE (road.open());
    RoadLane rig (road.noxara(), 7);
    GestureDriver driver (*rig.lane);

    // Each click sends one edit; the score is looked at once the host has run it.
    driver.click (RoadLane::at (2, 0, 100));
    ASSERT_TRUE (road.road.waitForCalls ("editCurve", 1));
    EXPECT_EQ (hostTexts (road.hostModel(), 2), juce::StringArray ({ "0 ~-C7,100" }));
    driver.click (RoadLane::at (2, 512, 50));
    driver.click (RoadLane::at (3, 0, 20));
    ASSERT_TRUE (road.road.waitForCalls ("editCurve", 3));

    auto& model = road.hostModel();
    auto bar2 = hostTexts (model, 2);
    ASSERT_GT (bar2.size(), 2);
    EXPECT_EQ (bar2[0], "0 ~-C7,100");
    EXPECT_TRUE (bar2[1].endsWith (" ~.C7,99")) << "the first inner step of the ramp down to 50";
    EXPECT_EQ (countContaining (bar2, "~.C7,"), 49 + 29) << "99..51 before 2:512, 49..21 after it\n" << bar2.joinIntoString ("|");
    EXPECT_EQ (hostTexts (model, 3), juce::StringArray ({ "0 ~-C7,20" }));
    EXPECT_TRUE (hostTexts (model, 1).isEmpty());

    // Erasing the middle node removes its text and steps and ramps from the first to the last.
    driver.rightClick (RoadLane::at (2, 512, 5));
    ASSERT_TRUE (road.road.waitForCalls ("eraseCurve", 1));
    EXPECT_EQ (road.road.argumentsOf ("eraseCurve")[0]["dataStr"].toString(), "7;1;2,0,100:1:3,0,20:1");
    bar2 = hostTexts (model, 2);
    ASSERT_GT (bar2.size(), 2);
    EXPECT_EQ (bar2[0], "0 ~-C7,100");
    EXPECT_EQ (countContaining (bar2, "~-C7,"), 1);
    EXPECT_EQ (countContaining (bar2, "~.C7,"), 79) << "one ramp of inner steps 99..21\n" << bar2.joinIntoString ("|");
    EXPECT_TRUE (bar2[bar2.size() - 1].endsWith ("~.C7,21"));
    EXPECT_EQ (hostTexts (model, 3), juce::StringArray ({ "0 ~-C7,20" }));
    EXPECT_EQ (rig.lane->getCurve().getNumNodes(), 2);
    road.road.expectNoErrors();
}

TEST (AuLaneRoadGuiTest, ExtendedPitchBendReachesTheScoreAsWheelBytes)
{
    quill::test::KeyEditorRoad road ("");
    road.openDescription (roadDescription ("NotePerformer"));
    ASSERT_TRUE (road.open());
    ASSERT_TRUE (road.score().getOrCreateSoundSet().isNotePerformer());
    RoadLane rig (road.noxara(), Curve::pitchBendControlNum);
    ASSERT_EQ (rig.lane->viewYToVal (38), 768);
    GestureDriver driver (*rig.lane);

    driver.click ({ (1024 + 768) * 0.25f, 38.0f }, GestureDriver::shift);
    ASSERT_TRUE (road.road.waitForCalls ("editCurve", 1));
    EXPECT_EQ (hostTexts (road.hostModel(), 2), juce::StringArray ({ "768 ~B0,68" }));
    road.road.expectNoErrors();
}
} // namespace nox::au
