/*
 * Clicks through the welcome window of a tool living in a full Kit, and checks whether the window
 * returns for the next tool. Both tests ask for the welcome, click a button, shut the products
 * down and ask again, so the answer has to travel through the state file. The callbacks append to
 * one list, which shows their order as well as their number.
 */
#include "engine/kit/Kit.h"
#include "engine/product/ProductMgr.h"
#include "products/nox/editor/Noxara.h"

#include "support/PeerInput.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace noxara_welcome_gui_test
{
namespace
{
using quill::test::clickInPeer;

// The sums give (380, 348) and (520, 348). They follow the window's layout and must change with
// it.
const juce::Point<int> closeCentre { 322 + 58, 328 + 20 };
const juce::Point<int> continueCentre { 462 + 58, 328 + 20 };

struct NoxaraWelcomeTest : ::testing::Test
{
    void TearDown() override
    {
        // The shutdown writes the state file, so deleting it first would let a finished welcome
        // leak into the next test.
        kit.getProductMgr().shutDownAllProducts();
        quill::test::getTempFolder().getChildFile ("Noxara/nox-state.xml").deleteFile();
    }

    // Gives the living tool, or a new one after a shutdown. Call it afresh each time: a reference
    // kept across a shutdown would dangle.
    Noxara& tool() { return *dynamic_cast<Noxara*> (kit.getProductMgr().getOrCreateProduct ("NOX")); }

    Kit kit { KitShellKind::standalone };
    juce::StringArray events;
};

TEST_F (NoxaraWelcomeTest, ConfirmedOnceTheWelcomeNeverShowsAgain)
{
    tool().ifShouldShowWelcomeWizard ([&] { events.add ("continued"); });
    auto* window = tool().getWizardManager().getWindow();
    ASSERT_NE (window, nullptr);
    // The callback waits for the user's answer while the window is up.
    EXPECT_TRUE (events.isEmpty());
    ASSERT_TRUE (clickInPeer (*window, continueCentre));
    EXPECT_EQ (events, juce::StringArray ({ "continued" }));

    // The flag reaches the state file when the tool is destroyed; the next tool reads it.
    kit.getProductMgr().shutDownAllProducts();
    tool().ifShouldShowWelcomeWizard ([&] { events.add ("at once"); });
    EXPECT_EQ (tool().getWizardManager().getWindow(), nullptr);
    EXPECT_EQ (events, juce::StringArray ({ "continued", "at once" }));
}

TEST_F (NoxaraWelcomeTest, CloseContinuesThenQuitsThroughTheKernelAndTheWelcomeShowsAgainNextTime)
{
    kit.setRequestQuit ([&] { events.add ("quit"); });
    tool().ifShouldShowWelcomeWizard ([&] { events.add ("continued"); });
    ASSERT_TRUE (clickInPeer (*tool().getWizardManager().getWindow(), closeCentre));
    EXPECT_EQ (events, juce::StringArray ({ "continued", "quit" }));

    kit.getProductMgr().shutDownAllProducts();
    tool().ifShouldShowWelcomeWizard ([&] { events.add ("again"); });
    EXPECT_NE (tool().getWizardManager().getWindow(), nullptr) << "the flag stayed unset";
    // "again" was not added, because the new window is still waiting for its click.
    EXPECT_EQ (events.size(), 2);
}
} // namespace
} // namespace noxara_welcome_gui_test
} // namespace
} // namespace nox
