/*
 * Opens the preferences window of a Noxara tool obtained from a ProductMgr, works it with clicks
 * sent to its peer, and compares what the tool and the preferences file hold afterwards. The click
 * positions are fixed numbers, so they depend on the layout that the first test pins. Closing has
 * two steps: the tool forgets its window at once, while the window itself is deleted later by the
 * message loop, so tests keep a SafePointer and pump messages before expecting it to be gone. The
 * tests share one preferences file, which is deleted after each of them.
 */
#include "engine/state/AppVersion.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "products/nox/editor/ConfigWin.h"
#include "products/nox/editor/Noxara.h"
#include "products/nox/lanes/AuPref.h"

#include "support/FakeActionSender.h"
#include "support/PeerInput.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace config_win_gui_test
{
namespace
{
using quill::test::clickInPeer;
using quill::test::pumpMessagesFor;
using quill::test::readBytes;

juce::File preferencesFile() { return quill::test::getKitRoot().getChildFile ("Preferences/Noxara/nox-preferences.xml"); }

// The buttons' corners plus half their sizes: 60 by 30 at (360, 610) gives (390, 625), and 150 by
// 30 at (430, 610) gives (505, 625). A moved button needs these changed too.
const juce::Point<int> cancelCentre { 360 + 30, 610 + 15 };
const juce::Point<int> saveCentre { 430 + 75, 610 + 15 };

struct ConfigWinTest : ::testing::Test
{
    void SetUp() override
    {
        tool = dynamic_cast<Noxara*> (mgr.getOrCreateProduct ("NOX"));
        ASSERT_NE (tool, nullptr);
        tool->getAuMod().loadPref();
    }

    void TearDown() override
    {
        // Products go first, so that a file written while they shut down is deleted as well.
        mgr.shutDownAllProducts();
        preferencesFile().deleteFile();
    }

    // The reference is to the tool's current window and ends with it: after closing, or opening
    // again, it dangles once messages have run.
    ConfigWin& open()
    {
        tool->onAppMsg (legacy::AppMsg { legacy::AppMsg::openConfiguration });
        return *tool->getConfigWin();
    }

    au::pref::AuPref& pageOf (ConfigWin& window) { return window.getContent().getPreferencesPage(); }

    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
    Noxara* tool = nullptr;
};

TEST_F (ConfigWinTest, OpensCentredWithItsButtonsRowAndPanel)
{
    auto& window = open();
    EXPECT_EQ (window.getName(), appInfo::getAppNameWithVersion() + " - Preferences");
    EXPECT_TRUE (window.isVisible() && window.isOnDesktop());
    EXPECT_TRUE (window.isUsingNativeTitleBar());
    EXPECT_EQ (window.getWidth(), 600);
    EXPECT_EQ (window.getHeight(), 660);
    EXPECT_EQ (ConfigWin::getDefaultHeight(), 660);
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_EQ (window.getBounds().getCentre(), screen.getCentre());

    auto& content = window.getContent();
    // The content is 840 high in a window of 660, so its lowest 180 rows are cut off; the buttons
    // end at 640 and stay in view.
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 600, 840));
    EXPECT_EQ (pageOf (window).getBounds(), juce::Rectangle<int> (0, 0, 600, 790));
    EXPECT_EQ (content.getCancelButton().getBounds(), juce::Rectangle<int> (360, 610, 60, 30));
    EXPECT_EQ (content.getSaveButton().getBounds(), juce::Rectangle<int> (430, 610, 150, 30));
    EXPECT_EQ (content.getSaveButton().getButtonText(), "Save Preferences");
    EXPECT_EQ (content.getCancelButton().getButtonText(), "Cancel");

    pumpMessagesFor (100);
    const auto shot = quill::test::paintComponent (window);
    quill::test::saveArtifact (shot, "configuration-window");
    EXPECT_EQ (quill::test::argbAt (shot, 5, 650), ConfigWin::backgroundColour);
    EXPECT_EQ (quill::test::argbAt (shot, 595, 5), ConfigWin::backgroundColour);
}

TEST_F (ConfigWinTest, SaveWritesTheChangedTabThenReportsSavedAndClose)
{
    // The window below is built directly with this listener, so its messages are recorded here and
    // do not go to the tool.
    struct Recorder : ConfigWin::Listener
    {
        void onMessage (ConfigWin::MessageType m) override { messages.push_back ((int) m); }
        std::vector<int> messages;
    } listener;
    ConfigWin window (listener, *tool);
    window.centreWithSize (ConfigWin::width, ConfigWin::getDefaultHeight());
    window.setVisible (true);

    auto& page = window.getContent().getPreferencesPage();
    page.getPanel (2).getLabelEditor().setText ("ZZZ", false);
    // Item ids are the controller's number plus one, since a ComboBox reserves id 0 for no
    // selection: id 22 is saved as controlId 21.
    page.getPanel (2).getControllerBox().setSelectedId (21 + 1, juce::dontSendNotification);
    ASSERT_TRUE (clickInPeer (window, saveCentre));

    EXPECT_EQ (listener.messages, std::vector<int> ({ 1, 0 }));
    const auto saved = readBytes (preferencesFile());
    EXPECT_TRUE (saved.contains ("controlId=\"21\"") && saved.contains ("tabLabel=\"ZZZ\"")) << saved;
    EXPECT_EQ (tool->getAuMod().laneConfigs.at (2).label, "ZZZ");
}

TEST_F (ConfigWinTest, CancelAndTheTitleBarCloseLeaveTheFileByteForByte)
{
    tool->savePreferences();
    const auto before = readBytes (preferencesFile());
    ASSERT_TRUE (before.isNotEmpty());

    for (const bool viaTitleBar : { false, true })
    {
        SCOPED_TRACE (viaTitleBar ? "title bar" : "Cancel");
        auto& window = open();
        juce::Component::SafePointer<ConfigWin> safe (&window);
        pageOf (window).getPanel (0).getLabelEditor().setText ("XYZ", false);
        // triggerClick() only posts the click, so messages must run before it takes effect.
        pageOf (window).getLoadDefaultsButton().triggerClick();
        pumpMessagesFor (20);

        if (viaTitleBar)
            window.closeButtonPressed();
        else
            ASSERT_TRUE (clickInPeer (window, cancelCentre));

        // With Cancel, the click is handled by a button inside the window, so deleting the window
        // at once would pull objects from under the running code.
        EXPECT_EQ (tool->getConfigWin(), nullptr);
        ASSERT_NE (safe, nullptr) << "the window outlives the click that closed it";
        EXPECT_FALSE (safe->isVisible());
        pumpMessagesFor (50);
        EXPECT_EQ (safe, nullptr);
        EXPECT_EQ (readBytes (preferencesFile()), before);
    }
}

TEST_F (ConfigWinTest, OpeningAgainReplacesTheWindowAndShowsTheLastSavedValues)
{
    auto& first = open();
    pageOf (first).getPanel (4).getLabelEditor().setText ("ABC", false);
    ASSERT_TRUE (clickInPeer (first, saveCentre));
    pumpMessagesFor (50);

    auto& second = open();
    // The reference must not be used after the next open(); the SafePointer turns null when the
    // window is deleted.
    juce::Component::SafePointer<ConfigWin> replaced (&second);
    pageOf (second).getPanel (4).getLabelEditor().setText ("DEF", false);  // not saved
    auto& third = open();
    EXPECT_NE (&third, replaced.getComponent());
    pumpMessagesFor (50);
    EXPECT_EQ (replaced, nullptr) << "the window it replaced is gone";
    EXPECT_EQ (pageOf (third).getPanel (4).getLabelEditor().getText(), "ABC");
}

TEST_F (ConfigWinTest, ApplicationMessagesOpenAndCloseTheWindowAndOthersAreIgnored)
{
    auto& window = open();
    tool->onAppMsg (legacy::AppMsg { 9 });
    EXPECT_EQ (tool->getConfigWin(), &window);

    // The content's messages reach the tool through the window.
    window.getContent().sendMessage (legacy::AppMsg { legacy::AppMsg::closeConfiguration });
    EXPECT_EQ (tool->getConfigWin(), nullptr);

    tool->onAppMsg (legacy::AppMsg { legacy::AppMsg::closeConfiguration });  // none open: nothing
    EXPECT_EQ (tool->getConfigWin(), nullptr);
    pumpMessagesFor (20);
}
} // namespace
} // namespace config_win_gui_test
} // namespace
} // namespace nox
