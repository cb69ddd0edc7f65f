/*
 * Drives the drum sticking tool in process, from its window and options drawer down to the request
 * it sends and the state file it keeps. One state tree links the parts: the drawer's toggle writes
 * the option, apply reads it into the request's argument, and closing the window stores it with
 * the window's position. Some tests go through the manager to get a whole tool, while others build
 * the drawer or the window over a bare State to check layout, painting and sliding. Windows are
 * deleted in a later message turn, so the tests pump messages before they expect one to be gone.
 */
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/gui/VexaLookAndFeel.h"
#include "products/bnk/BrannockTool.h"
#include "support/CloseButtonPress.h"
#include "support/FakeActionSender.h"
#include "support/GadgetButtonClick.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace bnk
{
namespace
{
namespace brannock_tool_gui_test
{
struct BrannockToolGuiTest : ::testing::Test
{
    ~BrannockToolGuiTest() override
    {
        // The shutdown comes before the deletion because this tool stores its state when it is
        // destroyed; the other way round, the file would be back for the next test.
        mgr.shutDownAllProducts();
        stateFile.deleteFile();
    }

    // Gives the running tool, or makes a new one if the manager has none, so after a shutdown a
    // call here reads the state file again.
    BrannockTool& tool() { return *static_cast<BrannockTool*> (mgr.getOrCreateProduct (BrannockTool::productCode)); }

    // The argument of the latest request as JSON on one line, or an empty string when nothing was
    // sent.
    juce::String lastArgJson() const
    {
        return sender.sent.empty() ? juce::String() : juce::JSON::toString (sender.sent.back().arg, true);
    }

    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
    juce::File stateFile = quill::test::getTempFolder().getChildFile ("BrannockTool/BrannockTool.xml");
};

TEST_F (BrannockToolGuiTest, ApplySendsTheOptionAsTheDrawerSetsIt)
{
    auto& t = tool();
    t.openInterface ("");
    auto* window = t.getGadget();
    ASSERT_NE (window, nullptr);

    quill::test::clickGadgetButton (window->getApplyButton());
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].internalName, "BrannockTool");
    EXPECT_EQ (sender.sent[0].method, "apply");
    EXPECT_FALSE (sender.sent[0].pressureLimited);
    EXPECT_TRUE (sender.sent[0].hasCallback);
    EXPECT_EQ (lastArgJson(), R"({"showRudimentNames": false})");

    auto& toggle = window->getDrawer().getShowNamesButton();
    EXPECT_FALSE (toggle.isPressed());
    quill::test::clickGadgetButton (toggle);
    EXPECT_TRUE (toggle.isPressed()) << "stays lit after the release";
    quill::test::clickGadgetButton (window->getApplyButton());
    EXPECT_EQ (lastArgJson(), R"({"showRudimentNames": true})");

    quill::test::clickGadgetButton (toggle);
    EXPECT_FALSE (toggle.isPressed());
    // A direct call must send the same request as a click on the button.
    t.apply();
    EXPECT_EQ (lastArgJson(), R"({"showRudimentNames": false})");
    // Two clicks on the button and one direct call make three requests; switching the option sends
    // nothing by itself.
    ASSERT_EQ (sender.sent.size(), 3u);
}

// The toggle follows the tree whoever writes it, and reads text values as the state file gives them.
TEST_F (BrannockToolGuiTest, TheToggleFollowsTheStateThroughAnyHandle)
{
    State state;
    BnkDrawer drawer (state);
    // A copied ValueTree shares its data with the original, so writes through this handle must
    // reach the drawer's listener just as the drawer's own do.
    auto other = state.getTree();
    // The values alternate between on and off, so each write has to change the toggle and a missed
    // one shows. The text values stand for a tree read from XML, where attributes arrive as
    // strings.
    const std::pair<juce::var, bool> writes[] { { true, true }, { false, false }, { "1", true }, { "0", false } };
    for (const auto& [value, lit] : writes)
    {
        other.setProperty (State::showRudimentNames, value, nullptr);
        EXPECT_EQ (drawer.getShowNamesButton().isPressed(), lit) << value.toString();
        EXPECT_EQ (state.getShowRudimentNames(), lit) << value.toString();
    }
    // A missing option counts as off, as in a state file that does not hold it.
    other.removeProperty (State::showRudimentNames, nullptr);
    EXPECT_FALSE (state.getShowRudimentNames());

    drawer.setSize (240, 300);
    EXPECT_EQ (drawer.getShowNamesButton().getBounds(), juce::Rectangle<int> (20, 50, 140, 30));
}

TEST_F (BrannockToolGuiTest, TheCloseButtonStoresAndASecondTriggerReplacesWithoutStoring)
{
    auto& t = tool();
    t.closeGadget();
    EXPECT_FALSE (stateFile.exists()) << "no window, nothing stored";

    t.processHostMessageStr ("USER_TRIGGER", "");
    // A SafePointer turns null when its component is deleted, which lets the test watch the old
    // window go without touching freed memory.
    juce::Component::SafePointer<BnkGadget> first (t.getGadget());
    ASSERT_NE (first.getComponent(), nullptr);
    // Changed while the first window is open, so that the second window can only show it by
    // sharing the tool's state.
    t.getState().setProperty (State::showRudimentNames, true, nullptr);
    t.processHostMessageStr ("USER_TRIGGER", "");
    ASSERT_NE (t.getGadget(), nullptr);
    EXPECT_NE (t.getGadget(), first.getComponent());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return first == nullptr; }));
    EXPECT_FALSE (stateFile.exists()) << "replacing a window stores nothing";
    EXPECT_TRUE (t.getGadget()->getDrawer().getShowNamesButton().isPressed()) << "the new window shows the same state";

    juce::Component::SafePointer<BnkGadget> window (t.getGadget());
    // A place of its own, so that the stored x and y can be told from a default position.
    window->setTopLeftPosition (140, 70);
    ASSERT_TRUE (quill::test::pressCloseButton (*window));
    EXPECT_EQ (t.getGadget(), nullptr);
    ASSERT_TRUE (stateFile.existsAsFile());
    ASSERT_NE (window.getComponent(), nullptr) << "the window outlives the click that closed it";
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return window == nullptr; }));

    const auto stored = juce::ValueTree::fromXml (stateFile.loadFileAsString());
    EXPECT_EQ (stored.getType().toString(), "BNK_STATE");
    EXPECT_TRUE ((bool) stored[State::showRudimentNames]);
    EXPECT_EQ ((int) stored["x"], 140);
    EXPECT_EQ ((int) stored["y"], 70);

    // A new tool reads the file back: the option is on and the window goes where it was.
    mgr.shutDownAllProducts();
    // The second manager uses the same sender, so lastArgJson also sees the requests of the reread
    // tool. The first one is shut down beforehand because its tool writes the file on the way out,
    // and that must happen before the new tool reads it.
    ProductMgr again { sender, registry };
    auto& reread = *static_cast<BrannockTool*> (again.getOrCreateProduct (BrannockTool::productCode));
    reread.openInterface ("");
    ASSERT_NE (reread.getGadget(), nullptr);
    EXPECT_EQ (reread.getGadget()->getPosition(), juce::Point<int> (140, 70));
    reread.apply();
    EXPECT_EQ (lastArgJson(), R"({"showRudimentNames": true})");
    // The fixture shuts down only its own manager, so this one is shut down here.
    again.shutDownAllProducts();
}

// Brightness is the strongest colour channel, so only pixels with all channels below about 26 of
// 255 count as black; lighter greys from smoothed edges do not.
bool brannockIsBlack (juce::Colour c) { return c.getBrightness() < 0.1f; }

// The frame around the body is open at the top by 224 pixels, under the signature; the buttons
// sit where the window puts them.
TEST_F (BrannockToolGuiTest, TheFrameLeavesItsGapAndTheButtonsTheirPlaces)
{
    State state;
    BnkGadget window (state);
    const auto client = window.getBodyClientArea().toNearestInt();
    const auto x = client.getX(), y = client.getY(), w = client.getWidth(), h = client.getHeight();
    // The apply button is centred across the client area; the options button keeps 10 pixels from
    // the right and bottom edges (110 - 100 and 40 - 30).
    EXPECT_EQ (window.getApplyButton().getBounds(), juce::Rectangle<int> (x + (w - 140) / 2, y + 120, 140, 80));
    EXPECT_EQ (window.getOptionsButton().getBounds(), juce::Rectangle<int> (x + w - 110, y + h - 40, 100, 30));

    const auto image = quill::test::paintComponent (window, juce::Colours::white);
    const auto topY = y + 10;
    // With a client width of 400 the gap runs from x + 88 up to, but not including, x + 312, which
    // gives the 224 pixels of frameGap. It reaches 2 pixels further than a centred strip of 220 on
    // either side.
    const auto gapStart = x + (w - 220) / 2 - 2;
    const auto gapEnd = x + w / 2 + 112;
    EXPECT_EQ (gapEnd - gapStart, BnkGadget::frameGap);
    // The probes sit in neighbouring pixels on both sides of an edge, so a frame line or gap that
    // is off by one pixel fails. For the left side, x + 1 must be black and x + 2 must not.
    const struct
    {
        const char* where;
        int px, py;
        bool black;
    } probes[] {
        { "top left piece", x + 5, topY, true },
        { "its last pixel", gapStart - 1, topY + 1, true },
        { "the gap's first pixel", gapStart, topY, false },
        { "the gap's last pixel", gapEnd - 1, topY, false },
        { "top right piece", gapEnd, topY + 1, true },
        { "above the frame", x + 5, topY - 1, false },
        { "left side", x + 1, y + h / 2, true },
        { "inside the left side", x + 2, y + h / 2, false },
        { "right side", x + w - 1, y + h / 2, true },
        { "bottom", x + w / 2, y + h - 1, true },
        { "above the bottom", x + w / 2, y + h - 3, false },
    };
    for (const auto& p : probes)
        EXPECT_EQ (brannockIsBlack (juce::Colour (quill::test::argbAt (image, p.px, p.py))), p.black)
            << p.where << " at " << p.px << "," << p.py;

    // The signature sits in the gap and the logo in the bottom-left corner inside the frame.
    EXPECT_GT (quill::test::countPixels (image, { gapStart, window.getBodyBounds().getY() + 13, BnkGadget::frameGap, 30 },
                                         brannockIsBlack),
               100);
    EXPECT_GT (quill::test::countPixelsUnlike (image, { x + 7, y + h - 60, 60, 50 }, juce::Colour (0xfff5d362)), 200);
}

TEST_F (BrannockToolGuiTest, OptionsSlidesTheDrawerOutAtTheRight)
{
    // The look and feel must outlive the window that draws with it, so the window lives in an
    // inner block and the default is reset before this object goes out of scope.
    VexaLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    {
        State state;
        state.getTree().setProperty (State::showRudimentNames, true, nullptr);
        BnkGadget window (state);
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        window.setTopLeftPosition (20, 20);
        window.setVisible (true);
        quill::test::clickGadgetButton (window.getOptionsButton());
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return window.isDrawerOpen(); }, 2000));
        // The drawer may report itself open while it is still sliding, so its position is read
        // only after this further wait.
        quill::test::pumpMessagesFor (600);
        auto* viewPort = window.getDrawerViewPort();
        ASSERT_NE (viewPort, nullptr);
        EXPECT_GE (viewPort->getScreenX(), window.getScreenX() + BnkGadget::bodySize);
        EXPECT_EQ (&window.getDrawer(), window.getDrawerContent());
        EXPECT_EQ (window.getDrawer().getWidth(), BnkGadget::drawerWidth);

        // The drawer lies beyond the body's right edge, so the picture covers both rectangles. It
        // is only an artifact for viewing: without a valid capture the test goes on.
        const auto area = window.getScreenBounds().getUnion (viewPort->getScreenBounds());
        const auto shot = quill::test::captureScreen (area);
        if (shot.isValid())
            quill::test::saveArtifact (shot, "drum-window");

        quill::test::clickGadgetButton (window.getOptionsButton());
        EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! window.isDrawerOpen(); }, 2000));
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
} // namespace brannock_tool_gui_test
} // namespace
} // namespace bnk
