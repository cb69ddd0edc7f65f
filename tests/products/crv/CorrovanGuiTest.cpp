/*
 * Opens the tool through the product manager, presses the window's close button and checks what
 * follows: the tool has let go of its window and written its state, the window is hidden, and the
 * message loop later deletes it.
 */
#include "products/crv/Corrovan.h"

#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "products/crv/CrvGadget.h"
#include "support/FakeActionSender.h"
#include "support/CloseButtonPress.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace corrovan_gui_test
{
// The tool window's own close button: the state is written at once, the window is hidden and
// deleted only after its click has returned.
TEST (CorrovanWindow, ClosingWithItsButtonWritesTheStateAndDeletesTheWindowAfterwards)
{
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
    const auto stateFile = quill::test::getTempFolder().getChildFile ("Corrovan/Corrovan.xml");

    auto& tool = *static_cast<crv::Corrovan*> (mgr.getOrCreateProduct (crv::Corrovan::productCode));
    tool.openInterface ("");
    auto* gadget = dynamic_cast<crv::CrvGadget*> (tool.getWindow());
    ASSERT_NE (gadget, nullptr);
    EXPECT_TRUE (gadget->isOnDesktop());
    // Turns null when the component is deleted, so it can still be asked once the raw pointer has
    // gone stale.
    juce::Component::SafePointer<crv::CrvGadget> window (gadget);

    ASSERT_TRUE (quill::test::pressCloseButton (*gadget));

    EXPECT_EQ (tool.getWindow(), nullptr);
    EXPECT_TRUE (stateFile.existsAsFile());
    // The window must still exist at this point; it goes only while messages are pumped below.
    ASSERT_NE (window.getComponent(), nullptr);
    EXPECT_FALSE (window->isVisible());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return window == nullptr; }));

    mgr.shutDownAllProducts();
    stateFile.deleteFile();
}
} // namespace corrovan_gui_test
} // namespace
