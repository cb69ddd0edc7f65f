// The velocity tab asks the key editor hub to show and to hide the velocity lanes.
#include "products/nox/lanes/KeyEditorHubMsgListener.h"
#include "products/nox/lanes/VelTab.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace nox::ve
{
namespace
{
namespace vel_tab_test
{
// Keeps the kinds in order of arrival, so a missing, repeated or swapped message makes the
// comparison fail.
struct HubSpy : KeyEditorHubMsgListener
{
    void onMessage (const KeyEditorHubMsg& message) override { kinds.push_back (message.kind); }

    std::vector<int> kinds;
};
} // namespace vel_tab_test
} // namespace

using namespace vel_tab_test;

// The first press selects the tab and the second, made with the right button, deselects it, so
// either button toggles. One message is expected per press, show before hide. The last two checks
// pin the numeric values of the message kinds, which a reordering of the constants would change.
TEST (VelTabTest, PressesToggleTheTabAndSendShowThenHide)
{
    VelTab tab;
    tab.setSize (30, 20);
    HubSpy hub;
    tab.addListener (&hub);

    tab.mouseDown (quill::test::makeMouseEvent (tab, { 10, 10 }));
    EXPECT_EQ (tab.state, gui::Tab::State::selected);
    tab.mouseDown (quill::test::makeMouseEvent (tab, { 10, 10 }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (tab.state, gui::Tab::State::notSelected);
    EXPECT_EQ (hub.kinds, (std::vector<int> { KeyEditorHubMsg::showVelocityLanes, KeyEditorHubMsg::hideVelocityLanes }));
    EXPECT_EQ (KeyEditorHubMsg::showVelocityLanes, 0);
    EXPECT_EQ (KeyEditorHubMsg::hideVelocityLanes, 1);
}
} // namespace nox::ve
