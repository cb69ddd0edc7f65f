/*
 * Checks the harp tool's window: where its controls sit, how its written-out button follows the
 * state, and how clicks and keys reach the owner through four callbacks. The window shares its
 * state tree with the test and carries out no command itself; an unset callback is skipped. Tests
 * for keys and dragging go through a gesture driver, and the last one opens the options drawer on
 * the desktop.
 */
#include "engine/gui/VexaLookAndFeel.h"
#include "products/qwl/QwlGadget.h"
#include "support/GadgetButtonClick.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace qwl
{
namespace
{
namespace qwl_gadget_gui_test
{
// The state comes before the window, which is built on it. Each callback only notes its name, so a
// test can compare which commands were called and in what order.
struct QwlGadgetGuiTest : ::testing::Test
{
    QwlGadgetGuiTest()
    {
        window.onApply = [this] { calls.add ("apply"); };
        window.onInsertDiagram = [this] { calls.add ("insertDiagram"); };
        window.onUndo = [this] { calls.add ("undo"); };
        window.onRedo = [this] { calls.add ("redo"); };
    }

    QwlState state;
    QwlGadget window { state };
    juce::StringArray calls;
};

TEST_F (QwlGadgetGuiTest, TheBodyFillsTheWindowWithItsControlsInPlace)
{
    EXPECT_EQ (window.getBody().getBounds(), window.getBodyBounds());
    EXPECT_EQ (window.getBodyBounds().getWidth(), 250);
    // The 306 are the 6 pixels of the shelf plus the 300 of the front below it.
    EXPECT_EQ (window.getBodyBounds().getHeight(), 306);
    auto& body = window.getBody();
    EXPECT_EQ (body.getPedalboard().getBounds(), juce::Rectangle<int> (20, 60, 220, 100));
    // The front starts under the 6-pixel shelf and is 300 high.
    EXPECT_EQ (body.getOptionsButton().getBounds(), juce::Rectangle<int> (10, 190, 100, 18));
    EXPECT_EQ (body.getApplyButton().getBounds(), juce::Rectangle<int> (10, 250, 100, 40));
    EXPECT_EQ (body.getDiagram().getBounds(), juce::Rectangle<int> (140, 200, 100, 50));
    EXPECT_EQ (body.getInsertDiagramButton().getBounds(), juce::Rectangle<int> (140, 260, 100, 30));
    EXPECT_EQ (state.getTree().getNumProperties(), 0) << "building the window writes nothing";

    // The logo at its own colours in the top-left corner, over the face's highlight.
    const auto face = quill::test::paintComponent (body);
    // Each colour channel may be off by up to 23, which still accepts pixels blended a little with
    // the background.
    const auto logoColoured = quill::test::countPixels (face, { 8, 14, 120, 38 }, [] (juce::Colour c) {
        const auto near = [] (int a, int b) { return std::abs (a - b) < 24; };
        return near (c.getRed(), 0xf4) && near (c.getGreen(), 0xe2) && near (c.getBlue(), 0x95);
    });
    // A low bar for an area of 120 by 38, or 4560 pixels: it shows that the logo is drawn, not
    // that it is drawn exactly.
    EXPECT_GT (logoColoured, 60);
}

TEST_F (QwlGadgetGuiTest, WrittenOutIsLitWhenAbsentAndFollowsTheState)
{
    auto& button = window.getBody().getWrittenOutButton();
    EXPECT_TRUE (button.isPressed());
    quill::test::clickGadgetButton (button);
    // Checked before the value is read, since a missing property would also convert to false and
    // hide a click that wrote nothing.
    ASSERT_TRUE (state.getTree().hasProperty (QwlState::spell));
    EXPECT_FALSE ((bool) state.getTree()[QwlState::spell]);
    EXPECT_FALSE (button.isPressed());
    quill::test::clickGadgetButton (button);
    EXPECT_TRUE ((bool) state.getTree()[QwlState::spell]);
    EXPECT_TRUE (button.isPressed());

    // A second handle to the same tree stands in for a change made outside the window; removing
    // the property brings the default back.
    auto other = state.getTree();
    other.setProperty (QwlState::spell, false, nullptr);
    EXPECT_FALSE (button.isPressed());
    other.removeProperty (QwlState::spell, nullptr);
    EXPECT_TRUE (button.isPressed());
}

TEST_F (QwlGadgetGuiTest, ButtonsCallTheWindowsCallbacks)
{
    quill::test::clickGadgetButton (window.getBody().getApplyButton());
    quill::test::clickGadgetButton (window.getBody().getInsertDiagramButton());
    EXPECT_EQ (calls, juce::StringArray ({ "apply", "insertDiagram" }));

    // Calling an empty std::function throws, so the window has to test each callback before it
    // uses it.
    window.onApply = nullptr;
    window.onInsertDiagram = nullptr;
    quill::test::clickGadgetButton (window.getBody().getApplyButton());
    quill::test::clickGadgetButton (window.getBody().getInsertDiagramButton());
    EXPECT_EQ (calls.size(), 2) << "unset callbacks do nothing";
}

// Keys reach the window through its desktop peer after a click on its face gave it the focus;
// X11 may spell Ctrl with a letter in lower case.
TEST_F (QwlGadgetGuiTest, CommandZUndoesAndCommandYRedoes)
{
    quill::test::GestureDriver driver (window);
    // A bare spot on the face, the same one the drag test takes hold of; a control there would
    // take the click for itself.
    driver.click ({ 230.0f, 40.0f });
    ASSERT_TRUE (window.hasKeyboardFocus (false));

    // JUCE maps this to Command on macOS and to Ctrl elsewhere.
    const auto cmd = juce::ModifierKeys::commandModifier;
    // Upper and lower case letters must act alike, and an added shift does not stop redo. Without
    // the command key, z does nothing.
    const struct
    {
        juce::KeyPress key;
        const char* call; // empty: nothing
    } presses[] {
        { juce::KeyPress ('z', cmd, 0), "undo" },
        { juce::KeyPress ('Z', cmd, 0), "undo" },
        { juce::KeyPress ('y', cmd, 0), "redo" },
        { juce::KeyPress ('Y', cmd | juce::ModifierKeys::shiftModifier, 0), "redo" },
        { juce::KeyPress ('z', 0, 'z'), "" },
        { juce::KeyPress ('Z', juce::ModifierKeys::shiftModifier, 'Z'), "" },
        { juce::KeyPress ('x', cmd, 0), "" },
    };
    for (const auto& p : presses)
    {
        calls.clear();
        const auto used = driver.key (p.key);
        EXPECT_EQ (calls.joinIntoString (","), p.call) << p.key.getTextDescription();
        // The key must be reported as used exactly when a callback ran, because JUCE offers unused
        // keys to other handlers.
        EXPECT_EQ (used, juce::String (p.call).isNotEmpty()) << p.key.getTextDescription();
    }

    window.onUndo = nullptr;
    calls.clear();
    EXPECT_FALSE (driver.key (juce::KeyPress ('z', cmd, 0))) << "an unset callback leaves the key unused";
    EXPECT_TRUE (calls.isEmpty());
}

TEST_F (QwlGadgetGuiTest, DraggingTheFaceMovesTheWindow)
{
    quill::test::GestureDriver driver (window);
    const auto before = window.getPosition();
    // Both points are measured from the start of the drag, so the window moves by the last offset,
    // 250 - 230 = 20 and 52 - 40 = 12, and not by the sum of the steps.
    driver.drag ({ 230.0f, 40.0f }, { { 240.0f, 45.0f }, { 250.0f, 52.0f } });
    EXPECT_EQ (window.getPosition(), before + juce::Point<int> (20, 12));
    EXPECT_TRUE (state.getTree().hasProperty (GadgetState::x)) << "the place is kept in the state";
}

TEST (QwlGadgetWindowGuiTest, OptionsSlidesTheDrawerOutAtTheLeft)
{
    // Declared outside the inner block, so the look and feel outlives the window that draws with
    // it.
    VexaLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    {
        QwlState state;
        // Set before the window is built, so that its first painting already shows these choices.
        auto tree = state.getTree();
        tree.setProperty (QwlState::pedaling, "#b-#b-#", nullptr);
        tree.setProperty (QwlState::lineType, "Wavy", nullptr);
        tree.setProperty (QwlState::beams, "Beams3", nullptr);
        QwlGadget window (state);
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        // The distance from the screen's left edge leaves room for the drawer to slide out on that
        // side.
        window.setTopLeftPosition (240, 20);
        window.setVisible (true);

        quill::test::clickGadgetButton (window.getBody().getOptionsButton());
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return window.isDrawerOpen(); }, 2000));
        // Gives the slide time to come to rest before the drawer's place is measured and the
        // picture taken.
        quill::test::pumpMessagesFor (600);
        auto* viewPort = window.getDrawerViewPort();
        ASSERT_NE (viewPort, nullptr);
        EXPECT_EQ (window.getDrawerContent(), &window.getDrawer());
        EXPECT_EQ (window.getDrawer().getWidth(), QwlGadget::drawerWidth);
        // The drawer may reach up to 20 pixels under the window's left edge.
        EXPECT_LE (viewPort->getScreenBounds().getRight(), window.getScreenX() + 20) << "left of the body";

        const auto area = window.getScreenBounds().getUnion (viewPort->getScreenBounds());
        const auto shot = quill::test::captureScreen (area);
        // Where the screen cannot be captured the picture is skipped and the test goes on; it is
        // there only for a person to look at.
        if (shot.isValid())
            quill::test::saveArtifact (shot, "harp-window");

        quill::test::clickGadgetButton (window.getBody().getOptionsButton());
        EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! window.isDrawerOpen(); }, 2000));
    }
    // Goes back to JUCE's own default before the local look and feel is destroyed, or later tests
    // would draw with a dangling pointer.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
} // namespace qwl_gadget_gui_test
} // namespace
} // namespace qwl
