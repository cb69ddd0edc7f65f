// A retrieved staff's track header on the key editor's road: solo, mute and a rename clicked
// and typed in a real window reach the simulated score through the real host link and script.
#include "products/nox/core/INoxara.h"
#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/editor/TrackHeader.h"
#include "products/nox/model/Score.h"
#include "standin/score/ScoreModel.h"
#include "support/GestureDriver.h"
#include "support/TestEnvironment.h"
#include "support/KeyEditorRoad.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace track_header_road_gui_test
{
TEST (TrackHeaderRoadGuiTest, SoloMuteAndRenameReachTheScore)
{
    quill::test::KeyEditorRoad road;
    ASSERT_TRUE (road.open());

    auto& score = road.score();
    ASSERT_TRUE (score.getStaff (2).isValid());
    TrackStyleSvc styles;
    TrackHeader header (Staff (score.getStaff (2)), score, road.noxara(), styles);
    header.setSize (200, 200);
    quill::test::GestureDriver driver (header);

    driver.click (header.getSolo().getBounds().getCentre().toFloat());
    EXPECT_TRUE (road.waitForHost ([] (standin::ScoreModel& m) { return m.findStaff (2)->solo; }));

    driver.click (header.getMute().getBounds().getCentre().toFloat());
    EXPECT_TRUE (road.waitForHost ([] (standin::ScoreModel& m) { return m.findStaff (2)->muteMode == 0; }));

    driver.click ({ 30.0f, 10.0f });
    ASSERT_TRUE (header.getPanel().isVisible());
    header.getPanel().getNameEditor().setText ("Horn in F: 1", true);
    header.getPanel().getShortNameEditor().setText ("Hn.|1", true);
    header.getPanel().getShortNameEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    quill::test::pumpMessagesFor (20);
    EXPECT_FALSE (header.getPanel().isVisible());

    EXPECT_TRUE (road.waitForHost ([] (standin::ScoreModel& m)
                                   { return m.findStaff (2)->fullName == "Horn in F: 1" && m.findStaff (2)->shortName == "Hn.|1"; }));
    road.road.expectNoErrors();
}
} // namespace track_header_road_gui_test
} // namespace
} // namespace nox
