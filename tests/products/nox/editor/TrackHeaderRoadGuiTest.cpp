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
// Types into the field key by key, as a user would, over whatever it held (Ctrl+A first).
// The keys go to the field itself: under a display without a window manager no window gets
// the keyboard focus that would route them there.
void typeInto (juce::TextEditor& field, const juce::String& text)
{
    field.keyPressed (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
    for (const auto c : text)
        field.keyPressed (juce::KeyPress (c, juce::ModifierKeys(), c));
}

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
    typeInto (header.getPanel().getNameEditor(), "Horn in F: 1");
    typeInto (header.getPanel().getShortNameEditor(), "Hn.|1");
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
