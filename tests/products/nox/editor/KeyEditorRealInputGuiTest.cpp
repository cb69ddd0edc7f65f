// The key editor on the main tool's opening road, worked with the real mouse and keyboard
// through the X test extension on a display without a window manager, as the run command
// has it: the view a refresh keeps, where the keyboard goes after a click, and the editor
// beside its configuration window.
#include "products/nox/editor/Noxara.h"
#include "products/nox/editor/TrackHeader.h"
#include "products/nox/editor/TrackHeadersArea.h"
#include "products/nox/editor/TrackLane.h"
#include "products/nox/editor/TrackLanesArea.h"
#include "products/nox/editor/TracksArea.h"
#include "products/nox/lanes/RollPort.h"
#include "products/nox/model/Staff.h"
#include "standin/score/ScoreModel.h"
#include "support/NoxaraRoad.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace key_editor_real_input_gui_test
{
using quill::test::NoxaraRoad;
using quill::test::pumpMessagesUntil;
using quill::test::xdotool;

// The X server queues the input; the test's message loop delivers it afterwards.
bool clickOnScreen (juce::Point<int> p)
{
    return xdotool ({ "mousemove", "--sync", juce::String (p.x), juce::String (p.y), "click", "1" });
}

bool moveOnScreen (juce::Point<int> p)
{
    return xdotool ({ "mousemove", "--sync", juce::String (p.x), juce::String (p.y) });
}

bool pressKeys (const juce::StringArray& keys)
{
    juce::StringArray args { "key", "--delay", "40" };
    args.addArray (keys);
    return xdotool (args);
}

bool typeText (const juce::String& text)
{
    return xdotool ({ "type", "--delay", "40", text });
}

juce::Point<int> screenCentreOf (juce::Component& component)
{
    return component.getScreenBounds().getCentre();
}

struct KeyEditorRealInputTest : ::testing::Test
{
    KeyEditorRealInputTest()
    {
        window().setBounds (20, 20, 1000, 700);
        EXPECT_TRUE (pumpMessagesUntil ([] { return quill::test::findVisibleWindow ("^NOX$").isNotEmpty(); }));
    }

    KeyEditorWin& window() { return *road.getWindow(); }
    KeyEditor& editor() { return window().getKeyEditor(); }
    Noxara& tool() { return road.getTool(); }
    TrackLanesArea& lanes() { return editor().getTracksArea().getLanesArea(); }

    int transportCalls() { return road.argumentsOf ("transport").size(); }

    // Space plays: once the host has the request, every key typed before it was handled.
    void playWithSpaceAndWait()
    {
        const auto before = transportCalls();
        ASSERT_TRUE (pressKeys ({ "space" }));
        // A click in a roll may stop playback too, and on a busy machine its request reaches the
        // host after `before` was counted: the space's request is the last, not the only one.
        ASSERT_TRUE (road.waitForCalls ("transport", before + 1));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return transportCalls() >= before + 1; }));
    }

    juce::String hostStaffName (int index) { return road.getHostScore().getModel().staves[(size_t) index].fullName; }

    NoxaraRoad road;
};

TEST_F (KeyEditorRealInputTest, UndoAndRedoKeepEveryRollAndTheTimeScrollWhereTheyWere)
{
    ASSERT_EQ (lanes().getNumTracks(), 4);
    for (int i = 0; i < 4; ++i)
        lanes().getTrackLaneAt (i)->getRollPort().setScrollDocY (700.0f + 150.0f * (float) i);
    auto& viewport = editor().getViewportController();
    viewport.setZoomX (0.5f);
    viewport.setScrollX (1500.0f, true);

    // Each roll's scroll position, and the time scroll bar's thumb.
    const auto view = [&]
    {
        juce::StringArray parts;
        for (int i = 0; i < lanes().getNumTracks(); ++i)
            parts.add (juce::String (lanes().getTrackLaneAt (i)->getRollPort().getScrollDocY()));
        const auto thumb = viewport.getScrollBar().getCurrentRange();
        parts.add (juce::String (thumb.getStart()) + " + " + juce::String (thumb.getLength()));
        return parts.joinIntoString (", ");
    };
    const auto before = view();
    ASSERT_EQ (before.upToLastOccurrenceOf (",", false, false), "700, 850, 1000, 1150");

    // A change in the host to undo and redo: the cello renamed there and in the editor.
    road.sendDataStr ("setTrackProps", "staffIndex:4|name:Cello X|shortName:Vc.");
    tool().getScore().getStaff (4).setProperty (Staff::name, "Cello X", nullptr);
    const auto celloName = [&] { return tool().getScore().getStaff (4)[Staff::name].toString(); };
    const auto overARoll = screenCentreOf (*lanes().getTrackLaneAt (1));

    struct Step
    {
        const char* what;
        std::function<bool()> act;
        const char* celloAfter;
    };
    const Step steps[] = {
        { "the undo button", [&] { return clickOnScreen (screenCentreOf (window().getHub().getUndoButton())); }, "Violoncello" },
        { "Ctrl+Y", [&] { return moveOnScreen (overARoll) && pressKeys ({ "ctrl+y" }); }, "Cello X" },
        { "Ctrl+Z", [&] { return moveOnScreen (overARoll) && pressKeys ({ "ctrl+z" }); }, "Violoncello" },
        { "the redo button", [&] { return clickOnScreen (screenCentreOf (window().getHub().getRedoButton())); }, "Cello X" },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        ASSERT_TRUE (step.act());
        ASSERT_TRUE (pumpMessagesUntil ([&] { return celloName() == step.celloAfter; }, 10000)) << celloName();
        EXPECT_EQ (view(), before);
    }
    road.expectNoErrors();
}

TEST_F (KeyEditorRealInputTest, ReturnAfterAClickOnTheChromeOrARollDoesNothing)
{
    struct Case
    {
        const char* what;
        std::function<juce::Point<int>()> where;
        bool fullScreenAfterClick;
    };
    const Case cases[] = {
        { "the full-screen button", [&] { return screenCentreOf (window().getHub().getMaximizeButton()); }, true },
        { "the full-screen button again", [&] { return screenCentreOf (window().getHub().getMaximizeButton()); }, false },
        { "a roll", [&] { return screenCentreOf (*lanes().getTrackLaneAt (2)); }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (clickOnScreen (c.where()));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return window().isFullScreen() == c.fullScreenAfterClick; }));
        // Keys go to the window that has the X input focus when the server takes them; after a
        // change of full screen the window takes it back later on a busy machine.
        ASSERT_TRUE (pumpMessagesUntil ([&] {
            auto* peer = window().getPeer();
            return peer != nullptr && peer->isFocused();
        }, 20000));
        ASSERT_TRUE (pressKeys ({ "Return" }));
        playWithSpaceAndWait();
        ASSERT_NE (road.getWindow(), nullptr) << "Return closed the editor";
        EXPECT_EQ (window().isFullScreen(), c.fullScreenAfterClick);
    }
    road.expectNoErrors();
}

TEST_F (KeyEditorRealInputTest, TypingIntoTheTrackNameFieldRenamesTheTrack)
{
    auto* header = editor().getTracksArea().getHeadersArea().getHeader (0);
    ASSERT_NE (header, nullptr);
    ASSERT_TRUE (clickOnScreen (screenCentreOf (header->getNameLabel())));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return header->getPanel().isShowing(); }));

    // The field has the keyboard at once, its text chosen: typing replaces it.
    ASSERT_TRUE (typeText ("Solo Violin"));
    ASSERT_TRUE (pressKeys ({ "Return" }));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return hostStaffName (0) == "Solo Violin"; }, 10000)) << hostStaffName (0);
    EXPECT_EQ (tool().getScore().getStaff (1)[Staff::name].toString(), "Solo Violin");
    EXPECT_EQ (transportCalls(), 0) << "the space went to the field";
    EXPECT_FALSE (header->getPanel().isVisible());

    // The panel has gone; a second Return reaches nothing that closes the editor.
    ASSERT_TRUE (pressKeys ({ "Return" }));
    playWithSpaceAndWait();
    EXPECT_NE (road.getWindow(), nullptr) << "Return closed the editor";
    road.expectNoErrors();
}

TEST_F (KeyEditorRealInputTest, TheConfigurationWindowOpensInFrontAndFullScreenSurvivesIt)
{
    struct Case
    {
        const char* what;
        std::function<juce::TextButton&()> button;
    };
    const Case cases[] = {
        { "Cancel", [&]() -> juce::TextButton& { return tool().getConfigWin()->getContent().getCancelButton(); } },
        { "Save Preferences", [&]() -> juce::TextButton& { return tool().getConfigWin()->getContent().getSaveButton(); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (clickOnScreen (screenCentreOf (window().getHub().getMaximizeButton())));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return window().isFullScreen(); }));
        const auto fullScreenState = window().getWindowStateAsString();
        EXPECT_TRUE (fullScreenState.startsWith ("fs 20 20 1000 700")) << fullScreenState;
        const auto fullScreenBounds = window().getBounds();

        ASSERT_TRUE (clickOnScreen (screenCentreOf (window().getHub().getConfigButton())));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return tool().getConfigWin() != nullptr && tool().getConfigWin()->isShowing(); }));
        // The mouse rests over the editor beside the configuration window, then goes to the
        // window's button: the click reaches it only when the window is in front.
        ASSERT_TRUE (moveOnScreen ({ 30, fullScreenBounds.getCentreY() }));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return quill::test::findVisibleWindow ("Preferences$").isNotEmpty(); }));
        ASSERT_TRUE (clickOnScreen (screenCentreOf (c.button())));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return tool().getConfigWin() == nullptr; })) << "the click did not reach the window";

        ASSERT_TRUE (pumpMessagesUntil ([&] { return window().isAlwaysOnTop() && window().isShowing(); }));
        EXPECT_TRUE (window().isFullScreen());
        EXPECT_EQ (window().getBounds(), fullScreenBounds);
        EXPECT_EQ (window().getWindowStateAsString(), fullScreenState);

        // One click on the full-screen button brings back the bounds from before.
        ASSERT_TRUE (clickOnScreen (screenCentreOf (window().getHub().getMaximizeButton())));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return ! window().isFullScreen(); }));
        EXPECT_EQ (window().getBounds(), juce::Rectangle<int> (20, 20, 1000, 700));
    }
    road.expectNoErrors();
}
} // namespace key_editor_real_input_gui_test
} // namespace
} // namespace nox
