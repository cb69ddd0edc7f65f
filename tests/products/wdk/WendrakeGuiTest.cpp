#include "products/wdk/Wendrake.h"
#include "support/CloseButtonPress.h"
#include "support/ProductFixture.h"

#include <gtest/gtest.h>

namespace wdk
{
namespace
{
namespace wendrake_gui_test
{
struct WendrakeWindowTest : quill::test::ProductFixture<Wendrake>
{
    WendrakeWindowTest() : ProductFixture ("Wendrake") {}
};

TEST_F (WendrakeWindowTest, OpeningShowsTheWindowAndSendsNothing)
{
    auto& tool = product();
    tool.openInterface ("ignored");
    ASSERT_NE (tool.getGadget(), nullptr);
    EXPECT_TRUE (tool.getGadget()->isOnDesktop());
    EXPECT_TRUE (sender.sent.empty());

    ASSERT_TRUE (tool.getGadget()->onApply != nullptr);
    tool.getGadget()->onApply();
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].method, "apply");
}

TEST_F (WendrakeWindowTest, CloseWritesTheSignatureAndItIsThereOnTheNextStart)
{
    auto& tool = product();
    tool.openInterface ("");
    auto slot = juce::ValueTree (SignatureSlot::type);
    slot.setProperty (SignatureSlot::accidentalType, "QuarterSharp", nullptr);
    slot.setProperty (SignatureSlot::diatonicPitch, 43, nullptr);
    State (tool.getState()).getOrCreateSignature().getSlotList().appendChild (slot, nullptr);

    juce::Component::SafePointer<WdkGadget> window (tool.getGadget());
    ASSERT_TRUE (quill::test::pressCloseButton (*window));
    EXPECT_EQ (tool.getGadget(), nullptr);
    ASSERT_TRUE (stateFile.existsAsFile());
    ASSERT_NE (window.getComponent(), nullptr); // still on the stack of its close button
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return window == nullptr; }));

    mgr.shutDownAllProducts();
    auto& next = product();
    EXPECT_EQ (State (next.getState()).getOrCreateSignature().toString(),
               R"([{"so": 0, "at": "QuarterSharp", "sid": 261, "dp": 43, "mso": 500}])");
}

TEST_F (WendrakeWindowTest, QuittingWithTheWindowOpenKeepsTheSignature)
{
    product().openInterface ("");
    State (product().getState()).getOrCreateSignature().getTree().setProperty ("probe", "kept", nullptr);
    mgr.shutDownAllProducts();
    EXPECT_TRUE (stateFile.existsAsFile());
    EXPECT_EQ (State (product().getState()).getOrCreateSignature().getTree()["probe"].toString(), "kept");
}

TEST_F (WendrakeWindowTest, ReopeningReplacesTheWindowOnTheSameTree)
{
    auto& tool = product();
    tool.openInterface ("");
    juce::Component::SafePointer<WdkGadget> first (tool.getGadget());
    tool.openInterface ("");
    EXPECT_EQ (first.getComponent(), nullptr);
    ASSERT_NE (tool.getGadget(), nullptr);
    EXPECT_EQ (tool.getGadget()->getToolState().getTree(), tool.getState());
}
} // namespace wendrake_gui_test
} // namespace
} // namespace wdk
