// The key editor's road as later tests use it: a score of the test's own in the stand-in, the
// real tool fetching it, components built on the tool's model, and the simulated score
// changing when the tool sends.
#include "products/nox/editor/Noxara.h"
#include "products/nox/core/actions/StaffDataStrs.h"
#include "products/nox/editor/lanekit/Lane.h"
#include "products/nox/model/Staff.h"
#include "standin/score/ScoreModel.h"
#include "support/KeyEditorRoad.h"

#include <gtest/gtest.h>

namespace nox
{
TEST (KeyEditorRoadGuiTest, TheRoadRetrievesTheScoreAndSeesItChange)
{
    quill::test::KeyEditorRoad road ("");
    road.openDescription (R"({"tempo": 120, "bars": [{"meter": "4/4"}, {}, {"meter": "3/4"}],
        "staves": [{"fullName": "Flute", "bars": [{"bar": 1, "noteRests": [{"pos": 0, "duration": 512, "notes": [{"pitch": 72}]}]}]},
                   {"fullName": "Harp", "bars": [{"bar": 2, "noteRests": [{"pos": 256, "duration": 256, "notes": [{"pitch": 55}]}]}]}],
        "selection": {"passage": {"firstBar": 1, "lastBar": 3, "topStaff": 1, "bottomStaff": 2}}})");
    ASSERT_TRUE (road.open());

    auto& score = road.score();
    ASSERT_EQ (score.getStaffList().getNumChildren(), 2);
    EXPECT_EQ (Staff (score.getStaffList().getChild (0)).tree[Staff::name].toString(), "Flute");
    EXPECT_EQ (Staff (score.getStaffList().getChild (1)).tree[Staff::name].toString(), "Harp");
    EXPECT_EQ (Staff (score.getStaffList().getChild (0)).getNoteListSt().getNumChildren(), 1);
    EXPECT_EQ (score.getTotalTicks(), 1024 + 1024 + 768);

    // A lane on the tool's own score finds the bars that arrived.
    Lane lane (LaneContext (road.noxara().getScore(), CameraState (juce::ValueTree (CameraState::CAMERA_STATE)),
                            SnapSettings (juce::ValueTree (SnapSettings::SNAP_SETTINGS))));
    EXPECT_EQ (lane.poserToViewXOp (Poser (3, 0)), std::optional<float> (320.0f));

    auto harp = Staff (score.getStaffList().getChild (1));
    road.road.sendDataStr ("staffMute", actions::buildStaffMuteDataStr (harp, Staff::Mute::muted));
    EXPECT_TRUE (road.waitForHost ([] (standin::ScoreModel& m) { return m.findStaff (2)->muteMode == 0; }));
    road.road.expectNoErrors();
}
} // namespace nox
