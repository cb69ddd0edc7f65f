/*
 * Drives the welcome window through its manager and checks what reaches the tool, the state flag
 * and the window's lifetime. Continuations and manager messages are written to one shared string
 * list, so a single comparison covers both what ran and in what order. A closed window is hidden
 * at once but deleted on a later turn of the message loop, so the lifetime tests pump messages
 * before they expect it gone. The last tests pin the layout and the painted pixels.
 */
#include "engine/state/AppVersion.h"
#include "products/nox/core/NoxState.h"
#include "products/nox/core/WizardManager.h"

#include "support/FakeNoxara.h"
#include "support/PeerInput.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace wizard_manager_gui_test
{
namespace
{
using quill::test::argbAt;
using quill::test::clickInPeer;
using quill::test::pumpMessagesFor;

// Writes each message as "tool:" and its number, which keeps it distinct from the "continue:"
// entries in the same list.
struct Recorder : WizardManager::Listener
{
    void onMessage (WizardManager::MessageType m) override { events.add ("tool:" + juce::String ((int) m)); }
    juce::StringArray events;
};

// The manager's initialiser uses the three members above it, so it has to stay last: members are
// built in declaration order and destroyed in reverse.
struct WizardManagerTest : ::testing::Test
{
    quill::test::FakeNoxara noxara;
    NoxState state { juce::ValueTree (NoxState::NOX_STATE) };
    Recorder tool;
    WizardManager manager { state, tool, noxara };

    // The returned function holds a pointer to the fixture and adds its own name to the list, so a
    // test can tell which of several continuations ran.
    std::function<void()> continuation (juce::String name)
    {
        return [this, name] { tool.events.add ("continue:" + name); };
    }

    // A missing property and a stored false both count as not set.
    bool flagSet() const { return state.tree.hasProperty (NoxState::welcomeWizardFinished)
                                  && (bool) state.tree[NoxState::welcomeWizardFinished]; }
};

// The buttons are clicked where they are drawn; the title bar's close button is the window
// manager's, so its press is called directly.
TEST_F (WizardManagerTest, EachWayOutRunsTheContinuationAndOnlyCloseQuits)
{
    struct Case
    {
        const char* way;
        juce::StringArray events;
        bool flag;
    };
    // Continue alone sets the flag. Close runs the continuation first and then sends message 0,
    // while the title bar button runs the continuation and sends nothing.
    const Case cases[] {
        { "Continue", { "continue:a" }, true },
        { "Close", { "continue:a", "tool:0" }, false },
        { "title bar close", { "continue:a" }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.way);
        // The cases share one fixture, so the flag set by "Continue" and the events it logged must
        // go before "Close" is checked.
        state.tree.removeProperty (NoxState::welcomeWizardFinished, nullptr);
        tool.events.clear();

        manager.showWizardWin (WizardWin::Mode::welcome, continuation ("a"));
        // A SafePointer turns null when its component is deleted, which lets the checks below tell
        // a hidden window from a deleted one.
        juce::Component::SafePointer<WizardWin> window (manager.getWindow());
        ASSERT_NE (window, nullptr);
        EXPECT_TRUE (window->isVisible() && window->isOnDesktop() && window->isAlwaysOnTop());
        EXPECT_TRUE (tool.events.isEmpty()) << "nothing runs before the user answers";

        const juce::String way (c.way);
        // Each point is a button's left top corner plus half its 116 x 40 size: Continue is
        // clicked at (520, 348) and Close at (380, 348).
        if (way == "Continue")
            ASSERT_TRUE (clickInPeer (*window, { 462 + 58, 328 + 20 }));
        else if (way == "Close")
            ASSERT_TRUE (clickInPeer (*window, { 322 + 58, 328 + 20 }));
        else
            window->closeButtonPressed();

        EXPECT_EQ (tool.events, c.events);
        EXPECT_EQ (flagSet(), c.flag);
        // The manager has already let go of the window here, although the object itself still
        // exists until messages are pumped.
        EXPECT_EQ (manager.getWindow(), nullptr);
        ASSERT_NE (window, nullptr) << "the window outlives the click that closed it";
        EXPECT_FALSE (window->isVisible());
        pumpMessagesFor (50);
        EXPECT_EQ (window, nullptr) << "and is deleted on a later turn of the message loop";
    }
}

// Replacing a window drops its continuation without running it: after both shows and one close the
// list holds "continue:second" alone.
TEST_F (WizardManagerTest, ASecondShowReplacesTheWindowAndTheContinuation)
{
    manager.showWizardWin (WizardWin::Mode::welcome, continuation ("first"));
    juce::Component::SafePointer<WizardWin> first (manager.getWindow());
    manager.showWizardWin (WizardWin::Mode::welcome, continuation ("second"));
    juce::Component::SafePointer<WizardWin> second (manager.getWindow());

    ASSERT_NE (second, nullptr);
    EXPECT_NE (first.getComponent(), second.getComponent());
    // Gives the deferred deletion its turn. The first window must be gone afterwards and the
    // second must have survived it.
    pumpMessagesFor (50);
    EXPECT_EQ (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_TRUE (second->isVisible());

    second->closeButtonPressed();
    EXPECT_EQ (tool.events, juce::StringArray ({ "continue:second" }));
}

// The callback shows a new window, and so sets a new continuation, while it is itself still
// running.
TEST_F (WizardManagerTest, AContinuationThatShowsTheWindowAgainRunsToItsEnd)
{
    int runs = 0;
    manager.showWizardWin (WizardWin::Mode::welcome, [&]
    {
        ++runs;
        manager.showWizardWin (WizardWin::Mode::welcome, continuation ("again"));
        // This uses a captured reference after the nested show. If setting the new continuation
        // destroyed the running one, its captures would be gone by now.
        tool.events.add ("first ended");
    });
    manager.getWindow()->closeButtonPressed();

    EXPECT_EQ (runs, 1);
    EXPECT_EQ (tool.events, juce::StringArray ({ "first ended" }));
    ASSERT_NE (manager.getWindow(), nullptr);
    // The second close runs only the continuation set from inside the first, so the run count
    // stays at 1.
    manager.getWindow()->closeButtonPressed();
    EXPECT_EQ (tool.events, juce::StringArray ({ "first ended", "continue:again" }));
    EXPECT_EQ (runs, 1);
}

TEST_F (WizardManagerTest, UnknownMessagesChangeNothing)
{
    manager.showWizardWin (WizardWin::Mode::welcome, continuation ("a"));
    auto* window = manager.getWindow();
    // The numbers are cast so that the window and the manager each get a message they must ignore:
    // the same window stays and no continuation runs.
    window->onMessage (static_cast<WizardPage::MessageType> (2));
    manager.onMessage (static_cast<WizardWin::MessageType> (7));
    EXPECT_EQ (manager.getWindow(), window);
    EXPECT_TRUE (tool.events.isEmpty());
}

TEST_F (WizardManagerTest, WindowTitleSizeAndPlacement)
{
    manager.showWizardWin (WizardWin::Mode::welcome, continuation ("a"));
    auto& window = *manager.getWindow();
    EXPECT_EQ (window.getName(), appInfo::getAppNameWithVersion() + " | Welcome!");
    EXPECT_EQ (window.getWidth(), 600);
    EXPECT_EQ (window.getHeight(), 400);
    EXPECT_EQ (window.getWelcomePage().getBounds(), juce::Rectangle<int> (0, 0, 600, 400));
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_EQ (window.getBounds().getCentre(), screen.getCentre());
    EXPECT_TRUE (window.isUsingNativeTitleBar());
    // The click test relies on these bounds: moving a button here means changing the points
    // clicked there.
    EXPECT_EQ (window.getWelcomePage().getCloseButton().getBounds(), juce::Rectangle<int> (322, 328, 116, 40));
    EXPECT_EQ (window.getWelcomePage().getContinueButton().getBounds(), juce::Rectangle<int> (462, 328, 116, 40));
    EXPECT_EQ (window.getWelcomePage().getContinueButton().getButtonText(), "Continue");
    EXPECT_EQ (window.getWelcomePage().getCloseButton().getButtonText(), "Close");
}

TEST_F (WizardManagerTest, ThePageShowsLogoPictureTextsAndTheVersionTiedToItsRightEdge)
{
    manager.showWizardWin (WizardWin::Mode::welcome, continuation ("a"));
    auto& window = *manager.getWindow();
    pumpMessagesFor (100);

    const auto shot = quill::test::paintComponent (window);
    quill::test::saveArtifact (shot, "welcome-window");
    const auto background = 0xfff0f0f0u;
    // Three points that lie clear of the logo, the picture and the texts must show the plain
    // background.
    EXPECT_EQ (argbAt (shot, 300, 20), background);
    EXPECT_EQ (argbAt (shot, 590, 390), background);
    EXPECT_EQ (argbAt (shot, 250, 290), background);

    // Counting the pixels that differ from the background proves something was drawn without
    // fixing glyph shapes. The logo area has 100 x 40 = 4000 pixels and needs more than 500 of
    // them.
    const auto ink = [&] (juce::Rectangle<int> area)
    { return quill::test::countPixelsUnlike (shot, area, juce::Colour (background)); };
    EXPECT_GT (ink ({ 28, 28, 100, 40 }), 500) << "logo";
    EXPECT_GT (ink ({ 394, 96, 184, 224 }), 3000) << "picture";
    EXPECT_GT (ink ({ 28, 100, 180, 50 }), 200) << "Welcome!";
    EXPECT_GT (ink ({ 30, 152, 398, 112 }), 800) << "body text";

    // The version is grey and right-aligned in its box 110 pixels from the right edge,
    // whatever the page's width.
    for (const int width : { 600, 800 })
    {
        SCOPED_TRACE (width);
        auto& page = window.getWelcomePage();
        page.setSize (width, 400);
        const auto image = quill::test::paintComponent (page, juce::Colour (background));
        // At width 600 the box spans x 490 to 580, and at width 800 it spans 690 to 780.
        auto box = juce::Rectangle<int> (width - 110, 30, 90, 20);
        const auto grey = [] (juce::Colour c) { return c.getARGB() == WzPageWelcome::versionColour; };
        EXPECT_GT (quill::test::countPixels (image, box, grey), 5);
        // removeFromRight also shrinks the box itself, so the count over the whole box has to come
        // first. At width 600 the strip spans x 550 to 580.
        EXPECT_GT (quill::test::countPixels (image, box.removeFromRight (30), grey), 0) << "right-aligned";
        EXPECT_EQ (quill::test::countPixels (image, { width - 20, 0, 20, 100 }, grey), 0);
        // The equally wide area just left of the box must hold no grey, so the text neither
        // overflows nor starts too early.
        EXPECT_EQ (quill::test::countPixels (image, { width - 200, 30, 90, 20 }, grey), 0);
    }
}
} // namespace
} // namespace wizard_manager_gui_test
} // namespace
} // namespace nox
