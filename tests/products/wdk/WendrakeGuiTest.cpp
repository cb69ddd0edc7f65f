/*
 * Checks the product's window when it is opened, closed, quit and reopened. Two tests change the
 * signature's tree, shut all products down and ask product() again, so what they read back comes
 * from the next start and not from the tree they changed. The other two leave their steps to the
 * fixture's shared checks.
 */
#include "products/wdk/Wendrake.h"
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
    openWindowExpectingNothingSent();
    expectApplySends ("apply");
}

TEST_F (WendrakeWindowTest, CloseWritesTheSignatureAndItIsThereOnTheNextStart)
{
    auto& tool = product();
    tool.openInterface ("");
    // The slot gets no sort order, yet the text reads "so": 0; "sid" 261 and "mso" 500 follow from
    // the type QuarterSharp.
    auto slot = juce::ValueTree (SignatureSlot::type);
    slot.setProperty (SignatureSlot::accidentalType, "QuarterSharp", nullptr);
    slot.setProperty (SignatureSlot::diatonicPitch, 43, nullptr);
    State (tool.getState()).getOrCreateSignature().getSlotList().appendChild (slot, nullptr);

    closeWindowWithItsButton();

    mgr.shutDownAllProducts();
    auto& next = product();
    EXPECT_EQ (State (next.getState()).getOrCreateSignature().toString(),
               R"([{"so": 0, "at": "QuarterSharp", "sid": 261, "dp": 43, "mso": 500}])");
}

TEST_F (WendrakeWindowTest, QuittingWithTheWindowOpenKeepsTheSignature)
{
    product().openInterface ("");
    State (product().getState()).getOrCreateSignature().getTree().setProperty ("probe", "kept", nullptr);
    // No close button is pressed first, so the shutdown itself has to store the open window's
    // state.
    mgr.shutDownAllProducts();
    EXPECT_TRUE (stateFile.existsAsFile());
    EXPECT_EQ (State (product().getState()).getOrCreateSignature().getTree()["probe"].toString(), "kept");
}

TEST_F (WendrakeWindowTest, ReopeningReplacesTheWindowOnTheSameTree)
{
    expectReopeningReplacesTheWindowOnTheSameTree();
}
} // namespace wendrake_gui_test
} // namespace
} // namespace wdk
