/*
 * Works the flute tool's window with simulated button clicks and checks its layout, drawers, state
 * and outgoing requests. The fixture opens the tool with a host message; a click then runs through
 * the window and the tool to a sender that records requests instead of sending them. The window
 * and the tests share the tool's state tree, so a test writes a property and reads the buttons, or
 * clicks and reads the property. Drawer slides need time and messages, so the tests pump the
 * message loop between clicks and wait for a condition where a swap is under way.
 */
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "products/sdq/Sandivar.h"
#include "products/sdq/SdqConstants.h"
#include "support/FakeActionSender.h"
#include "support/GadgetButtonClick.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace sdq
{
namespace
{
namespace sdq_gadget_test
{
void click (GadgetButton& button)
{
    quill::test::clickGadgetButton (button);
}

// The tool's own window, opened as the host's menu entry opens it, with its requests recorded.
struct SdqGadgetTest : ::testing::Test
{
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };

    SdqGadgetTest()
    {
        // The message comes first, because window() dereferences the tool's gadget and the tool
        // has to have opened it by then.
        tool().processHostMessageStr ("USER_TRIGGER", "");
        window().setTopLeftPosition (100, 100);
    }

    ~SdqGadgetTest() override
    {
        // The products go while the manager, registry and sender still exist; the pump then lets
        // messages already posted run out before those members are destroyed.
        mgr.shutDownAllProducts();
        quill::test::pumpMessagesFor (300);
    }

    // Looks the tool up by its code at each call, so the fixture keeps no pointer that a shutdown
    // could leave dangling.
    Sandivar& tool() { return *static_cast<Sandivar*> (mgr.getOrCreateProduct (Sandivar::productCode)); }
    SdqGadget& window() { return *tool().getGadget(); }

    // Both conditions are needed: during a swap the content pointer still names the old drawer
    // while it slides in.
    bool drawerShows (juce::Component& content) { return window().isDrawerOpen() && window().getDrawerContent() == &content; }

    // The window and the drawer beside it as the screen shows them, once a probe point shows
    // the expected colour.
    juce::Image shoot (juce::Point<int> probe, juce::Colour expected)
    {
        // 260 px more than the window's own 350 take in the drawer on its right. Probe points
        // count from the window's top-left corner, so an x above 350 lies in the drawer.
        const auto area = window().getScreenBounds().withWidth (window().getWidth() + 260);
        juce::Image shot;
        // Each try repaints and captures afresh, since the screen lags behind the component.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; after a
        // timeout the last shot is still returned.
        EXPECT_TRUE (quill::test::pumpMessagesUntil (
            [&] {
                window().repaint();
                shot = quill::test::captureScreen (area);
                return shot.isValid() && shot.getPixelAt (probe.x, probe.y).getARGB() == expected.getARGB();
            },
            5000));
        return shot;
    }
};

// The expected places are reckoned from the client areas of head and body. With a body 320 wide,
// the plus button starts at 298 and ends at 313, 7 px short of the right edge.
TEST_F (SdqGadgetTest, IsLaidOutAsItsTableSays)
{
    auto& w = window();
    EXPECT_EQ (w.getWidth(), 350);
    EXPECT_EQ (w.getHeight(), 360);
    const auto head = w.getHeadClientArea().toNearestInt();
    const auto body = w.getBodyClientArea().toNearestInt();
    const auto hx = head.getX(), hy = head.getY(), bx = body.getX(), by = body.getY(), bw = body.getWidth();
    EXPECT_EQ (bw, 320);

    const std::pair<juce::Component*, juce::Rectangle<int>> rows[] {
        { &w.getFluteTypeWidget(), { hx + 90, hy + 10, 100, 25 } },
        { &w.getHeadTransposeButton(), { hx + 198, hy + 10, 80, 25 } },
        { &w.getDiagramContainer(), { bx + 10, by + 40, 180, 215 } },
        { &w.getAutoButton(), { bx + bw - 100, by + 120, 80, 95 } },
        { &w.getPresetsButton(), { bx + bw - 100, by + 225, 80, 20 } },
        { &w.getPlusButton(), { bx + bw - 22, by + 7, 15, 15 } },
    };
    for (const auto& [component, bounds] : rows)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName();
}

TEST_F (SdqGadgetTest, DrawersOpenSwapAfterTheSlideAndClose)
{
    auto& w = window();
    w.addToDesktop (0);
    w.setVisible (true);

    click (w.getHeadTransposeButton());
    // With no drawer open there is nothing to slide in first, so the content is already there when
    // the click returns.
    EXPECT_TRUE (drawerShows (w.getTransposeWidget()));
    quill::test::pumpMessagesFor (300);

    // "Presets" over the open transpose drawer: that one slides in first, and 210 ms later the
    // presets slide out.
    click (w.getPresetsButton());
    EXPECT_EQ (w.getDrawerContent(), &w.getTransposeWidget());
    quill::test::pumpMessagesFor (100);
    // 100 ms is well inside the 210 ms wait, so the old content must still be in place.
    EXPECT_EQ (w.getDrawerContent(), &w.getTransposeWidget());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return drawerShows (w.getPresetManager()); }, 2000));
    quill::test::pumpMessagesFor (300);

    click (w.getPresetsButton());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! w.isDrawerOpen(); }, 2000));

    click (w.getPlusButton());
    EXPECT_TRUE (drawerShows (w.getExtrasWidget()));
    quill::test::pumpMessagesFor (300);
    // Swapped twice quickly, then the window closed in the middle of a swap: nothing of the
    // old drawers runs on a window that is gone.
    click (w.getHeadTransposeButton());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return drawerShows (w.getTransposeWidget()); }, 2000));
    click (w.getPresetsButton());
    // 50 ms leaves the swap pending at shutdown, and the 400 ms afterwards outlast it, so a
    // leftover callback would run inside this test. From the shutdown on, w must not be used.
    quill::test::pumpMessagesFor (50);
    mgr.shutDownAllProducts();
    quill::test::pumpMessagesFor (400);
}

TEST_F (SdqGadgetTest, TheFluteTypeSwitchFollowsTheStateAndRebuildsTheHoles)
{
    auto& w = window();
    auto& types = w.getFluteTypeWidget();
    EXPECT_FALSE (types.getFiveHoleButton().isPressed());
    EXPECT_TRUE (types.getSixHoleButton().isPressed());

    tool().getState().setProperty (SdqState::fluteType, "FiveHole", nullptr);
    // No pumping is needed: a ValueTree calls its listeners inside setProperty, so the buttons
    // have changed by the time it returns.
    EXPECT_TRUE (types.getFiveHoleButton().isPressed());
    EXPECT_FALSE (types.getSixHoleButton().isPressed());
    EXPECT_EQ (w.getDiagramContainer().getBuilder().getHoles().size(), 5u);

    click (types.getSixHoleButton());
    EXPECT_EQ (tool().getState()[SdqState::fluteType].toString(), "SixHole");
    EXPECT_EQ (w.getDiagramContainer().getBuilder().getHoles().size(), 6u);
    click (types.getSixHoleButton()); // again: stays lit, the other dark
    EXPECT_TRUE (types.getSixHoleButton().isPressed());
    EXPECT_FALSE (types.getFiveHoleButton().isPressed());
    click (types.getFiveHoleButton());
    EXPECT_EQ (tool().getState()[SdqState::fluteType].toString(), "FiveHole");
    EXPECT_FALSE (types.getSixHoleButton().isPressed());
}

TEST_F (SdqGadgetTest, ButtonsReachTheToolsRequests)
{
    auto& w = window();
    const std::pair<GadgetButton*, const char*> rows[] {
        { &w.getExtrasWidget().getSelectButton(), "selectDiagrams" },
        { &w.getDiagramContainer().getInsertButton(), "insertDiagram" },
        { &w.getAutoButton(), "autoInsert" },
        { &w.getTransposeWidget().getTransposeButton(), "transpose" },
    };
    for (const auto& [button, method] : rows)
    {
        // Counting from before the click leaves earlier requests out of account, and the ASSERT
        // below keeps back() from being called on an empty list. The select and transpose buttons
        // are clicked without their drawers being open.
        const auto before = sender.sent.size();
        click (*button);
        ASSERT_EQ (sender.sent.size(), before + 1) << method;
        EXPECT_EQ (sender.sent.back().method, method);
    }
}

TEST_F (SdqGadgetTest, Screenshots)
{
    auto& w = window();
    tool().getState().setProperty (SdqState::fingering, "11H100", nullptr);
    w.addToDesktop (0);
    w.setVisible (true);
    // x = 370, y = 120: 20 px into the drawer.
    const auto drawerProbe = juce::Point<int> (w.getWidth() + 20, 120);

    click (w.getHeadTransposeButton());
    quill::test::pumpMessagesFor (300); // the slide is over
    quill::test::saveArtifact (shoot (drawerProbe, SdqConstants::kColorCream), "sdq-window-transpose");
    click (w.getPresetsButton());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return drawerShows (w.getPresetManager()); }, 2000));
    // drawerShows() is already true when the drawer starts to slide out, so the rest of the slide
    // has to be waited for before the shot.
    quill::test::pumpMessagesFor (300);
    quill::test::saveArtifact (shoot ({ w.getWidth() + 5, 10 }, juce::Colours::black), "sdq-window-presets");
    click (w.getPlusButton());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return drawerShows (w.getExtrasWidget()); }, 2000));
    quill::test::pumpMessagesFor (300);
    quill::test::saveArtifact (shoot (drawerProbe, SdqConstants::kColorCream), "sdq-window-extras");
}
} // namespace sdq_gadget_test
} // namespace
} // namespace sdq
