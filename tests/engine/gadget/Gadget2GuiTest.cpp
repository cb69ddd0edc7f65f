/*
 * Drives Gadget2 windows, their close button and their sliding drawer, and checks bounds, painted
 * pixels and the position saved in a value tree. Each test builds its windows on the fixture's
 * tool state and reads back what moving or maximizing wrote there. Drawer tests pump the message
 * loop, because slides and their follow-up callbacks run over time: a toggle or conceal only
 * starts a slide, and its end is seen after pumping. Several tests delete the window or its drawer
 * from inside a callback or in mid-slide, so they also pin down what may be touched afterwards.
 */
#include "engine/gadget/Gadget2.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace gadget2_gui_test
{
namespace
{
using quill::test::makeMouseEvent;
using quill::test::paintComponent;
using quill::test::pumpMessagesFor;
using quill::test::pumpMessagesUntil;

// Looks at direct children only. Throwing makes the calling test fail instead of going on without
// a button. The window keeps ownership, so the reference is dead once the window is deleted.
GadgetCloseButton& closeButtonOf (juce::Component& window)
{
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<GadgetCloseButton*> (child))
            return *button;
    throw std::logic_error ("no close button");
}

class Gadget2Test : public ::testing::Test
{
protected:
    // A juce::ValueTree is a handle to shared, reference-counted data, which is how the tests see
    // what a window writes. GoogleTest builds a new fixture for each test, so no state passes
    // between tests, but windows made in a loop within one test share it.
    juce::ValueTree toolState { "TOOL_STATE" };
};

TEST_F (Gadget2Test, GeometryFollowsBodySizeAndHead)
{
    struct Case
    {
        bool head;
        int bodyWidth, bodyHeight;
        juce::Rectangle<int> window, headBounds, body, close;
        juce::Rectangle<float> bodyClient, headClient;
    };
    // The window is the body plus 10 pixels to the right and below, under a top of 20 without a
    // head or 70 with one: 200x206 gives 210 by 20 + 206 + 10 = 236. The body's client area loses
    // 20 in width and 26 in height. In the last case 20 - 26 is negative and the height stops at
    // 0, while the close button may go to a negative x, 30 - 35 = -5.
    const Case cases[] {
        { false, 200, 206, { 0, 0, 210, 236 }, {}, { 0, 20, 200, 206 }, { 170, 0, 20, 20 }, { 10, 36, 180, 180 }, {} },
        { true, 300, 340, { 0, 0, 310, 420 }, { 7, 0, 286, 70 }, { 0, 70, 300, 340 }, { 265, 15, 20, 20 },
          { 10, 86, 280, 314 }, { 12, 5, 276, 60 } },
        { true, 30, 20, { 0, 0, 40, 100 }, { 7, 0, 16, 70 }, { 0, 70, 30, 20 }, { -5, 15, 20, 20 },
          { 10, 86, 10, 0 }, { 12, 5, 6, 60 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.bodyWidth) + "x" + std::to_string (c.bodyHeight));
        Gadget2 window (toolState);
        window.setHeadVisible (c.head);
        window.setBodyWidth (c.bodyWidth);
        window.setBodyHeight (c.bodyHeight);

        EXPECT_EQ (window.getBounds(), c.window);
        EXPECT_EQ (window.getBodyBounds(), c.body);
        EXPECT_EQ (window.getCloseButtonBounds(), c.close);
        EXPECT_EQ (window.getBodyClientArea(), c.bodyClient);
        if (c.head)
        {
            EXPECT_EQ (window.getHeadBounds(), c.headBounds);
            EXPECT_EQ (window.getHeadClientArea(), c.headClient);
        }
    }
}

TEST_F (Gadget2Test, MovingWritesThePositionUnlessTheWindowFillsTheMonitor)
{
    Gadget2 window (toolState);
    window.setTopLeftPosition (123, 45);
    EXPECT_EQ ((int) toolState["x"], 123);
    EXPECT_EQ ((int) toolState["y"], 45);
    EXPECT_FALSE ((bool) toolState["maximized"]);

    const auto monitor = window.getParentMonitorArea();
    struct Case
    {
        int widthShort, heightShort;
        bool maximized;
    };
    // A window up to 2 pixels short of the monitor in width or height counts as maximized; 3
    // pixels short does not.
    int step = 0;
    for (const auto& c : { Case { 2, 0, true }, Case { 0, 2, true }, Case { 3, 0, false }, Case { 0, 3, false },
                           Case { 0, 0, true } })
    {
        SCOPED_TRACE (std::to_string (c.widthShort) + "," + std::to_string (c.heightShort));
        // The -1 marks "not written": a maximized window must leave it standing, so that the last
        // normal position survives, and any other must replace it with the new x.
        toolState.setProperty ("x", -1, nullptr);
        toolState.setProperty ("y", -1, nullptr);
        const auto x = monitor.getX() + ++step; // a new position each time: only moving writes
        window.setBounds (x, monitor.getY(), monitor.getWidth() - c.widthShort, monitor.getHeight() - c.heightShort);
        EXPECT_EQ ((bool) toolState["maximized"], c.maximized);
        EXPECT_EQ ((int) toolState["x"], c.maximized ? -1 : x);
    }
}

TEST_F (Gadget2Test, MaximizeFillsTheMonitorAndTheBodyFollows)
{
    for (const bool head : { false, true })
    {
        SCOPED_TRACE (head ? "head" : "no head");
        Gadget2 window (toolState);
        window.setHeadVisible (head);
        window.maximize();

        const auto monitor = window.getParentMonitorArea();
        const auto top = head ? 70 : 20;
        EXPECT_EQ (window.getBounds(), monitor);
        // A maximized body takes the full width and all the height below its top, without the 10
        // pixel margin that a window sized from its body has.
        EXPECT_EQ (window.getBodyBounds(), juce::Rectangle<int> (0, top, monitor.getWidth(), monitor.getHeight() - top));
        EXPECT_TRUE ((bool) toolState["maximized"]);
    }
}

TEST_F (Gadget2Test, DraggingTheBodyMovesTheWindow)
{
    // The using-declaration makes the body public in this subclass, so the test can send mouse
    // events to it.
    struct Window : public Gadget2
    {
        using Gadget2::Gadget2;
        using Gadget2::body;
    } window (toolState);
    window.setTopLeftPosition (100, 100);

    // The pointer goes from (50, 50) to (80, 70), an offset of (30, 20), which takes the window
    // from (100, 100) to (130, 120).
    window.mouseDown (makeMouseEvent (window.body, { 50, 50 }));
    window.mouseDrag (makeMouseEvent (window.body, { 80, 70 }));
    EXPECT_EQ (window.getPosition(), juce::Point<int> (130, 120));
    EXPECT_EQ ((int) toolState["x"], 130);
}

TEST_F (Gadget2Test, GradientRunsAcrossTheWholeWindow)
{
    Gadget2 window (toolState);
    EXPECT_EQ (window.getColour(), juce::Colour (0xff999999));
    EXPECT_EQ (window.getGradientEndColour(), juce::Colour (0xff999999).darker (0.7f));

    window.setBodyWidth (300);
    window.setGradient (juce::Colours::red, juce::Colours::blue);
    const auto gradient = window.getGradient();
    EXPECT_EQ (gradient.point1, juce::Point<float> (0, 0));
    // The end point is the window's width, body 300 plus 10, and not the body's.
    EXPECT_EQ (gradient.point2, juce::Point<float> (310, 0));
    EXPECT_EQ (gradient.getColourAtPosition (0.0), juce::Colours::red);
    EXPECT_EQ (gradient.getColourAtPosition (1.0), juce::Colours::blue);
    EXPECT_FALSE (gradient.isRadial);
}

TEST_F (Gadget2Test, ShadowTitleAndHooksArePainted)
{
    struct Titled : public Gadget2
    {
        using Gadget2::Gadget2;
        void paintOverlays (juce::Graphics& g) override
        {
            g.setColour (juce::Colours::white);
            paintOverlayTitle (g, "Harp");
        }
        void paintBodyOverlays (juce::Graphics&) override { ++bodyOverlays; }
        int bodyOverlays = 0;
    };
    Titled window (toolState);
    const auto image = paintComponent (window);

    EXPECT_EQ (window.bodyOverlays, 1);
    // The shadow: 0xff333333 at 30 % below and right of the body, nothing beyond it.
    const auto shadow = image.getPixelAt (205, 150);
    EXPECT_NEAR (shadow.getRed(), 0x33, 1);
    EXPECT_NEAR (shadow.getAlpha(), 77, 2);
    EXPECT_EQ (image.getPixelAt (209, 5).getAlpha(), 0);
    // The title ends at the client area's right edge (190) and starts 10 pixels below its top (36).
    const auto white = [] (juce::Colour c) { return c.getRed() > 240 && c.getGreen() > 240 && c.getBlue() > 240; };
    // Glyph shapes vary with the font, so this asks for more than 10 white pixels and not for an
    // exact number. The areas that must hold none lie right of the client area and above and left
    // of the title; the latter ends at x 165, short of the close button at 170.
    EXPECT_GT (quill::test::countPixels (image, { 140, 46, 50, 20 }, white), 10);
    EXPECT_EQ (quill::test::countPixels (image, { 190, 40, 20, 40 }, white), 0);
    EXPECT_EQ (quill::test::countPixels (image, { 0, 0, 165, 45 }, white), 0);
}

TEST_F (Gadget2Test, CloseButtonCallsOnCloseLastAndCloseDoesNot)
{
    auto window = std::make_unique<Gadget2> (toolState);
    int closes = 0;
    // Resetting the pointer destroys the window, its button and this very callback while the
    // button's mouseUp is still running. The callback must therefore be the last thing the click
    // does, and nothing here may use the button after the release.
    window->onClose = [&] {
        ++closes;
        window.reset(); // a tool deletes its window here
    };
    window->close();
    EXPECT_EQ (closes, 0);

    auto& button = closeButtonOf (*window);
    button.mouseDown (makeMouseEvent (button, { 10, 10 }));
    button.mouseUp (makeMouseEvent (button, { 10, 10 }));
    EXPECT_EQ (closes, 1);
    EXPECT_EQ (window, nullptr);
}

TEST_F (Gadget2Test, DrawerIsSetReplacedAndRemoved)
{
    Gadget2 window (toolState);
    juce::Component content, other;

    // A size of -1 selects the default of 200. The contents live on the stack, so the drawer must
    // never delete them, only let go of them.
    window.setDrawer (&content, GadgetDrawer::Orientation::right, -1);
    ASSERT_NE (window.getDrawerViewPort(), nullptr);
    EXPECT_EQ (window.getDrawerContent(), &content);
    EXPECT_EQ (window.getDrawerViewPort()->getDrawer().getClientAreaSize(), 200);
    EXPECT_EQ (window.getDrawerViewPort()->getDrawer().getOrientation(), GadgetDrawer::Orientation::right);

    window.setDrawer (&other, GadgetDrawer::Orientation::left, 150);
    EXPECT_EQ (window.getDrawerContent(), &other);
    // The drawer takes 10 pixels more than its client area: 150 + 10.
    EXPECT_EQ (window.getDrawerViewPort()->getDrawer().calcDrawerSize(), 160);

    window.setDrawer (nullptr, GadgetDrawer::Orientation::left, 150);
    EXPECT_EQ (window.getDrawerViewPort(), nullptr);
    EXPECT_EQ (window.getDrawerContent(), nullptr);

    // A drawer can exist without content, so a null content does not prove that there is no view
    // port.
    window.setHasDrawer (true);
    ASSERT_NE (window.getDrawerViewPort(), nullptr);
    EXPECT_EQ (window.getDrawerContent(), nullptr);
    window.setHasDrawer (false);
    EXPECT_EQ (window.getDrawerViewPort(), nullptr);
}

TEST_F (Gadget2Test, WithoutDrawerTogglingAndConcealingDoNothing)
{
    Gadget2 window (toolState);
    bool done = false;
    window.toggleDrawer();
    // Without a drawer the follow-up is dropped, not called at once, so code that relies on it
    // must check for a drawer first.
    window.concealDrawer ([&done] { done = true; });
    pumpMessagesFor (300);
    EXPECT_FALSE (window.isDrawerOpen());
    EXPECT_FALSE (done);
}

TEST_F (Gadget2Test, DrawerSlidesOutFollowsTheWindowAndLeavesTheDesktopAfterItsSlide)
{
    Gadget2 window (toolState);
    window.setTopLeftPosition (400, 200);
    juce::Component content;
    window.setDrawer (&content, GadgetDrawer::Orientation::left, 240);
    auto& port = *window.getDrawerViewPort();
    auto& drawer = port.getDrawer();

    window.toggleDrawer();
    ASSERT_TRUE (window.isDrawerOpen());
    // The client size of 240 plus 10 makes the port 250 wide, and it sits flush against the
    // window's left edge: 400 - 250 = 150. Its top is 25 below the window's, and the move to (420,
    // 260) further down keeps both offsets.
    EXPECT_EQ (port.getScreenBounds(), juce::Rectangle<int> (150, 225, 250, 196));
    EXPECT_TRUE (port.isAlwaysOnTop());
    EXPECT_EQ (port.getPeer()->getStyleFlags() & juce::ComponentPeer::windowHasDropShadow, 0);
    EXPECT_GT (drawer.getX(), 100) << "starts hidden towards the window";
    pumpMessagesFor (300);
    EXPECT_EQ (drawer.getBounds(), port.getLocalBounds()) << "slid out";

    window.setTopLeftPosition (420, 260);
    EXPECT_EQ (port.getScreenBounds(), juce::Rectangle<int> (170, 285, 250, 196)) << "follows the window";

    window.toggleDrawer();
    // The pause is shorter than the slide, so the port must still be on the desktop here. It
    // leaves only when the slide has ended.
    pumpMessagesFor (120);
    EXPECT_TRUE (window.isDrawerOpen()) << "still sliding back";
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! window.isDrawerOpen(); }, 1000));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return drawer.getX() == 250; }, 500)) << "back at its hidden place";

    bool done = false;
    window.toggleDrawer();
    pumpMessagesFor (250);
    // The flag takes the drawer's state at the moment of the call, so it turns true only if the
    // port had already left the desktop by then.
    window.concealDrawer ([&] { done = ! window.isDrawerOpen(); });
    EXPECT_TRUE (pumpMessagesUntil ([&] { return done; }, 1000)) << "called once the view port has left the desktop";
}

// The delayed drawer callbacks must not reach a window or view port that is gone.
TEST_F (Gadget2Test, WindowOrDrawerGoneBeforeTheSlideEndsIsLeftAlone)
{
    juce::Component content, other;
    const std::function<void (std::unique_ptr<Gadget2>&)> endings[] {
        [] (std::unique_ptr<Gadget2>& w) { w.reset(); },
        [&] (std::unique_ptr<Gadget2>& w) { w->setDrawer (&other, GadgetDrawer::Orientation::right, -1); },
        [] (std::unique_ptr<Gadget2>& w) { w->setHasDrawer (false); },
    };

    // Six runs: each ending is applied once while the drawer slides out and once while it slides
    // back.
    for (const auto& ending : endings)
        for (const bool whileClosing : { false, true })
        {
            auto window = std::make_unique<Gadget2> (toolState);
            window->setDrawer (&content, GadgetDrawer::Orientation::left, -1);
            window->toggleDrawer();
            if (whileClosing)
            {
                pumpMessagesFor (250);
                bool done = false;
                window->concealDrawer ([&done] { done = true; });
                ending (window);
                // Pumps past the slide's end while the flag is still in scope, so a late follow-up
                // would be caught by the check below. Once the window or its drawer is gone, the
                // follow-up must not be called.
                pumpMessagesFor (300);
                EXPECT_FALSE (done);
            }
            else
            {
                ending (window);
                pumpMessagesFor (300);
            }
        }
}

// A window may put another drawer in place from the follow-up of concealing the open one:
// the old view port is deleted inside that call, and nothing of it may run afterwards.
TEST_F (Gadget2Test, DrawerSwappedFromTheConcealFollowUpOpensTheOther)
{
    Gadget2 window (toolState);
    window.setTopLeftPosition (400, 200);
    juce::Component first, second;
    window.setDrawer (&first, GadgetDrawer::Orientation::right, 180);
    window.toggleDrawer();
    pumpMessagesFor (250);

    bool swapped = false;
    window.concealDrawer ([&] {
        // Replacing the drawer deletes the view port whose conceal is just reporting back. The
        // toggle then acts on the new port, and the old one's closing must not shut it again.
        window.setDrawer (&second, GadgetDrawer::Orientation::left, 180);
        window.toggleDrawer();
        swapped = true;
    });
    ASSERT_TRUE (pumpMessagesUntil ([&] { return swapped; }, 1000));
    EXPECT_TRUE (window.isDrawerOpen());
    EXPECT_EQ (window.getDrawerContent(), &second);
    EXPECT_EQ (first.getParentComponent(), nullptr);
    pumpMessagesFor (300);
    EXPECT_EQ (window.getDrawerViewPort()->getDrawer().getBounds(), window.getDrawerViewPort()->getLocalBounds());
}
} // namespace
} // namespace gadget2_gui_test
} // namespace
