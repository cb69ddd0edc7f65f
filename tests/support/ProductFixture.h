#pragma once

#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "support/CloseButtonPress.h"
#include "support/FakeActionSender.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace quill::test
{
// One tool as the application runs it: a product manager over a fake sender, the product
// made on first use, its state file "<name>/<name>.xml" in the temporary folder. Tear-down
// shuts the products down (which stores their state) and removes that file.
template <typename ProductType>
struct ProductFixture : ::testing::Test
{
    explicit ProductFixture (const juce::String& name)
        : stateFile (getTempFolder().getChildFile (name + "/" + name + ".xml"))
    {
    }

    void TearDown() override
    {
        mgr.shutDownAllProducts();
        stateFile.deleteFile();
    }

    ProductType& product() { return *static_cast<ProductType*> (mgr.getOrCreateProduct (ProductType::productCode)); }

    // Opening shows the window on the desktop and sends nothing.
    void openWindowExpectingNothingSent()
    {
        auto& tool = product();
        tool.openInterface ("ignored");
        ASSERT_NE (tool.getGadget(), nullptr);
        EXPECT_TRUE (tool.getGadget()->isOnDesktop());
        EXPECT_TRUE (sender.sent.empty());
    }

    // The open window's apply sends one request, to the method named.
    void expectApplySends (const juce::String& method)
    {
        auto* window = product().getGadget();
        ASSERT_NE (window, nullptr);
        ASSERT_TRUE (window->onApply != nullptr);
        window->onApply();
        ASSERT_EQ (sender.sent.size(), 1u);
        EXPECT_EQ (sender.sent[0].method, method);
    }

    // Closes the tool's open window with its close button, as the user does: the tool lets go
    // of the window at once and stores its state, and the window lives on until its button's
    // click has returned.
    void closeWindowWithItsButton()
    {
        auto& tool = product();
        ASSERT_NE (tool.getGadget(), nullptr);
        juce::Component::SafePointer<juce::Component> window (tool.getGadget());
        ASSERT_TRUE (pressCloseButton (*window));
        EXPECT_EQ (tool.getGadget(), nullptr);
        ASSERT_TRUE (stateFile.existsAsFile());
        ASSERT_NE (window.getComponent(), nullptr); // still on the stack of its close button
        EXPECT_TRUE (pumpMessagesUntil ([&] { return window == nullptr; }));
    }

    // A second opening replaces the window with a new one that shows the tool's same state.
    void expectReopeningReplacesTheWindowOnTheSameTree()
    {
        auto& tool = product();
        tool.openInterface ("");
        juce::Component::SafePointer<juce::Component> first (tool.getGadget());
        tool.openInterface ("");
        EXPECT_EQ (first.getComponent(), nullptr);
        ASSERT_NE (tool.getGadget(), nullptr);
        EXPECT_EQ (tool.getGadget()->getToolState().getTree(), tool.getState());
    }

    FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
    juce::File stateFile;
};
} // namespace quill::test
