// The roll grid tool on the key editor's road: gestures in a tracks area built on the real main
// tool reach the real script, and the simulated score shows the phantom notes drawn, moved and
// erased, and the playback of a written note moved and reset.
#include "products/nox/core/INoxara.h"
#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/editor/lanekit/Lane.h"
#include "products/nox/editor/RollMultiLaneSvc.h"
#include "products/nox/editor/TrackLane.h"
#include "products/nox/editor/TracksArea.h"
#include "products/nox/lanes/RollGridTool.h"
#include "products/nox/lanes/RollPort.h"
#include "standin/score/ScoreModel.h"
#include "support/GestureDriver.h"
#include "support/KeyEditorRoad.h"

#include <gtest/gtest.h>

namespace nox::roll
{
namespace
{
namespace roll_grid_tool_road_gui_test
{
using quill::test::GestureDriver;

// One violin with a written C4 at 2:0, a quarter long, in five 4/4 bars.
constexpr auto rollRoadDescription = R"({"tempo": 120, "bars": [{"meter": "4/4"}, {}, {}, {}, {}],
    "staves": [{"fullName": "Violin", "bars": [{"bar": 2,
        "noteRests": [{"pos": 0, "duration": 256, "notes": [{"pitch": 60}]}]}]}],
    "selection": {"passage": {"firstBar": 1, "lastBar": 5, "topStaff": 1, "bottomStaff": 1}}})";

// Every text of staff 1 in the host's score, as "bar:pos text".
juce::StringArray hostRollTexts (standin::ScoreModel& model)
{
    juce::StringArray found;
    for (int barNumber = 1; barNumber <= 5; ++barNumber)
        if (const auto* bar = model.findBar (1, barNumber))
            for (const auto& object : bar->objects)
                if (object->kind == standin::ScoreModel::Kind::text)
                    found.add (juce::String (barNumber) + ":" + juce::String (object->position) + " "
                               + standin::ScoreModel::plainText (object->text));
    return found;
}

// The note-rest of bar 2 that holds the written C4; the host selects note-rests, not notes.
const standin::ScoreModel::BarObject* hostC4NoteRest (standin::ScoreModel& model)
{
    if (const auto* bar = model.findBar (1, 2))
        for (const auto& object : bar->objects)
            if (object->kind == standin::ScoreModel::Kind::noteRest && ! object->notes.empty())
                return object.get();
    return nullptr;
}

const standin::ScoreModel::Note* hostC4 (standin::ScoreModel& model)
{
    const auto* noteRest = hostC4NoteRest (model);
    return noteRest == nullptr ? nullptr : noteRest->notes.front().get();
}
} // namespace roll_grid_tool_road_gui_test
} // namespace

using namespace roll_grid_tool_road_gui_test;

TEST (RollGridToolRoadGuiTest, PhantomAndWrittenNotesEditedWithTheMouseReachTheScore)
{
    quill::test::KeyEditorRoad road ("");
    road.openDescription (rollRoadDescription);
    ASSERT_TRUE (road.open());

    // 0.25 px per tick from the score's start (bar b at x 256 (b - 1)), snapping off; the
    // tracks area 1600 × 400 puts the lane at x 100 and its grid 1480 px wide.
    auto& noxara = road.noxara();
    auto& score = noxara.getScore();
    KeyEditorState editorState { juce::ValueTree (KeyEditorState::KEY_EDITOR_STATE) };
    CameraState camera (editorState.getOrCreateCameraState());
    SnapSettings snap (editorState.getOrCreateSnapSettings());
    camera.tree.setProperty (CameraState::zoomX, 0.25, nullptr);
    camera.tree.setProperty (CameraState::scrollX, 0, nullptr);
    snap.tree.setProperty (SnapSettings::enabled, false, nullptr);
    editorState.tree.setProperty (KeyEditorState::activeTool, "Phantom", nullptr);

    TrackStyleSvc styles;
    TracksArea area (noxara, LaneContext (score, camera, snap), styles);
    RollMultiLaneSvc svc (area.getLanesArea(), noxara);
    Lane timeLane (LaneContext (score, camera, snap));
    RollGridTool tool (svc, timeLane, editorState, noxara);
    area.getLanesArea().setRollGridTool (&tool);
    area.setSize (1600, 400);
    area.syncTracksFromScore();
    juce::ScrollBar scrollBar (true);
    int offset = 0;
    area.updateTrackLayout (0, offset, 400, scrollBar, offset);
    ASSERT_EQ (area.getLanesArea().getNumTracks(), 1);
    auto& port = area.getLanesArea().getTrackLanePtrs()[0]->getRollPort();
    port.setScrollDocY (55.0f * RollPort::natKeyHeightPx); // pitch 72's row at the top
    const auto rowMiddle = [&port] (int pitch) { return port.getKeyViewY (pitch) + port.getKeyViewHeight() / 2.0f; };
    const auto xOf = [&timeLane] (int barId, int pos) { return 100.0f + timeLane.poserToViewX (barId, pos); };
    GestureDriver driver (area);

    // Drawn at 4:960, 64 px (256 ticks) long: it ends in bar 5 at 192.
    driver.drag ({ xOf (4, 960), rowMiddle (64) }, { { xOf (4, 960) + 64.0f, rowMiddle (64) } });
    ASSERT_TRUE (road.road.waitForCalls ("commandNoteInsert", 1));
    EXPECT_TRUE (road.waitForHost ([] (standin::ScoreModel& m) {
        return hostRollTexts (m) == juce::StringArray ({ "4:960 ~N64,100", "5:192 ~N64,0" });
    })) << hostRollTexts (road.hostModel()).joinIntoString (" | ").toStdString();

    // Moved 128 ticks later with the pointer.
    editorState.tree.setProperty (KeyEditorState::activeTool, "Pointer", nullptr);
    driver.drag ({ xOf (4, 960) + 32.0f, rowMiddle (64) }, { { xOf (4, 960) + 64.0f, rowMiddle (64) } });
    ASSERT_TRUE (road.road.waitForCalls ("noteSound", 1));
    EXPECT_EQ (road.road.argumentsOf ("noteSound")[0]["dataStr"].toString(), "C,1,4,960,64,256,5,64,256");
    EXPECT_TRUE (road.waitForHost ([] (standin::ScoreModel& m) {
        return hostRollTexts (m) == juce::StringArray ({ "5:64 ~N64,100", "5:320 ~N64,0" });
    })) << hostRollTexts (road.hostModel()).joinIntoString (" | ").toStdString();

    driver.click ({ xOf (5, 64) + 32.0f, rowMiddle (64) }, GestureDriver::ctrl);
    ASSERT_TRUE (road.road.waitForCalls ("noteErase", 1));
    EXPECT_TRUE (road.waitForHost ([] (standin::ScoreModel& m) { return hostRollTexts (m).isEmpty(); }))
        << hostRollTexts (road.hostModel()).joinIntoString (" | ").toStdString();

    // The written C4 moved 64 ticks later plays later and becomes the score's selection.
    driver.drag ({ xOf (2, 0) + 32.0f, rowMiddle (60) }, { { xOf (2, 0) + 48.0f, rowMiddle (60) } });
    ASSERT_TRUE (road.road.waitForCalls ("noteSound", 2));
    EXPECT_EQ (road.road.argumentsOf ("noteSound")[1]["dataStr"].toString(), "W,1,2,1,0,,64,256");
    EXPECT_TRUE (road.waitForHost ([] (standin::ScoreModel& m) {
        const auto* note = hostC4 (m);
        return note != nullptr && note->useOriginalDeltaSr && hostC4NoteRest (m)->selected;
    }));

    driver.click ({ xOf (2, 64) + 32.0f, rowMiddle (60) }, GestureDriver::ctrl);
    ASSERT_TRUE (road.road.waitForCalls ("noteErase", 2));
    EXPECT_TRUE (road.waitForHost ([] (standin::ScoreModel& m) {
        const auto* note = hostC4 (m);
        return note != nullptr && ! note->useOriginalDeltaSr && ! note->useOriginalDuration && ! note->deleted;
    }));
    road.road.expectNoErrors();
}
} // namespace nox::roll
