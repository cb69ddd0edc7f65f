#pragma once

#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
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

    FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
    juce::File stateFile;
};
} // namespace quill::test
