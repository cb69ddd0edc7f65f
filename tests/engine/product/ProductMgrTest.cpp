/*
 * Checks how host messages reach the tools: the manager looks up a code among the registered
 * factories, makes the tool when it is first needed, and passes later messages to the same object.
 * Registration is static and shared by the tests of the program, while each test has a manager of
 * its own and so its own live tools. Other cases cover shutting the tools down and writing script
 * files, whose line ends become CRLF.
 */
#include "engine/state/EngineInstall.h"
#include "engine/state/EnginePlgContents.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistrar.h"
#include "support/FakeActionSender.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace product_mgr_test
{
namespace
{
// Counts constructions over the whole program run, so each test that reads it sets it to zero
// first.
int constructed = 0;

class CountedTool : public Product
{
public:
    static constexpr const char* productCode = "CNT";
    CountedTool() { ++constructed; }
    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Counted"; }
    juce::String getDisplayName() const override { return "Counted"; }
    // The text uses plain LF line ends on purpose: the install test expects CRLF in the file,
    // which shows that the conversion happens while writing.
    juce::String getPlgFileContents() override { return "{\n\tRun \"() {\n}\"\n}\n"; }
    void onOpenInterface (bool, juce::String payload) override { payloads.add (payload); }
    juce::StringArray payloads;
};

// Registered while the program loads, like every real tool.
ProductRegistrar<CountedTool> countedRegistrar { ProductRegistrar<CountedTool>::defaultFactory };

struct ProductMgrTest : ::testing::Test
{
    // The sender and the registry come before mgr because members are initialised in this order
    // and destroyed in reverse, and mgr is built from both.
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
};
} // namespace

TEST_F (ProductMgrTest, UserTriggerCreatesATool_OnceAndRoutesLaterMessagesToIt)
{
    constructed = 0;
    mgr.processHostMessageStr ("CNT", "USER_TRIGGER", "a|b");
    auto* first = mgr.findProductByCode ("CNT");
    ASSERT_NE (first, nullptr);
    mgr.processHostMessageStr ("CNT", "USER_TRIGGER", "second");
    // The tool already exists, so this shows that a live tool does not open on another command.
    mgr.processHostMessageStr ("CNT", "SOMETHING_ELSE", "ignored");

    EXPECT_EQ (constructed, 1);
    EXPECT_EQ (mgr.findProductByCode ("CNT"), first);
    // The payload arrives whole; "a|b" is not split at the bar.
    EXPECT_EQ (static_cast<CountedTool*> (first)->payloads, juce::StringArray ({ "a|b", "second" }));
}

TEST_F (ProductMgrTest, CodesMatchExactlyAndUnknownCodesCreateNothing)
{
    constructed = 0;
    mgr.processHostMessageStr ("cnt", "USER_TRIGGER", "");
    mgr.processHostMessageStr ("ZZZ", "USER_TRIGGER", "");
    EXPECT_EQ (constructed, 0);
    EXPECT_EQ (mgr.findProductByCode ("cnt"), nullptr);
    EXPECT_EQ (mgr.getOrCreateProduct ("ZZZ"), nullptr);
}

TEST_F (ProductMgrTest, TheFirstRegistrationOfACodeWinsAndANullFactoryStoresNothing)
{
    int firstCalls = 0, secondCalls = 0;
    ProductRegistry::addEntry ("DUP", [&] { ++firstCalls; return std::unique_ptr<Product> (std::make_unique<CountedTool>()); });
    ProductRegistry::addEntry ("DUP", [&] { ++secondCalls; return std::unique_ptr<Product> (std::make_unique<CountedTool>()); });
    EXPECT_NE (mgr.getOrCreateProduct ("DUP"), nullptr);
    // The second factory is not merely overruled but never called, so the counts end at 1 and 0.
    EXPECT_EQ (std::pair (firstCalls, secondCalls), std::pair (1, 0));

    int nullCalls = 0;
    ProductRegistry::addEntry ("NUL", [&] { ++nullCalls; return std::unique_ptr<Product>(); });
    EXPECT_EQ (mgr.getOrCreateProduct ("NUL"), nullptr);
    EXPECT_EQ (mgr.getOrCreateProduct ("NUL"), nullptr);
    EXPECT_EQ (nullCalls, 2) << "nothing is stored, so the next message tries again";
}

TEST_F (ProductMgrTest, ShutDownDestroysEveryToolAndANewMessageMakesAFreshOne)
{
    constructed = 0;
    mgr.processHostMessageStr ("CNT", "USER_TRIGGER", "");
    mgr.shutDownAllProducts();
    EXPECT_EQ (mgr.findProductByCode ("CNT"), nullptr);
    mgr.processHostMessageStr ("CNT", "USER_TRIGGER", "");
    // The count is compared and not the pointers, since a new tool may be placed at the address of
    // the destroyed one.
    EXPECT_EQ (constructed, 2);
}

TEST_F (ProductMgrTest, InstallingScriptsWritesCrlfFilesInTheKitRootAndReusesLiveTools)
{
    constructed = 0;
    auto* live = mgr.getOrCreateProduct ("CNT");
    // An unknown code in the list must not stop the others from being installed.
    mgr.installPlgFilesForProducts ({ "CNT", "NOPE" });

    // The script text comes from the tool that is already alive; a second construction would make
    // this 2.
    EXPECT_EQ (constructed, 1);
    EXPECT_EQ (mgr.findProductByCode ("CNT"), live);
    const auto file = quill::test::getKitRoot().getChildFile ("NOX_Counted.plg");
    EXPECT_EQ (quill::test::readBytes (file), "{\r\n\tRun \"() {\r\n}\"\r\n}\r\n");
    // One file in the root also shows that "NOPE" left nothing behind.
    EXPECT_EQ (quill::test::getKitRoot().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST (EngineInstallTest, EngineScriptLandsInTheParentOfTheBundlesFolder)
{
    const auto source = engine::EnginePlgContents::getEnginePlgContents();
    ASSERT_TRUE (source.isNotEmpty());

    for (const char* bundlePath : { "kit/App/Noxara.app", "elsewhere/deeper/Noxara.app" })
    {
        // The target is worked out from the path alone, as the bundle is never created here. For
        // "kit/App/Noxara.app" the script lands in "kit", and the second path shows that the
        // folder names do not matter.
        const auto bundle = quill::test::TestEnvironment::getHome().getChildFile (bundlePath);
        ASSERT_TRUE (engine::installEnginePlgFileBeside (bundle));
        const auto written = bundle.getParentDirectory().getParentDirectory().getChildFile ("Ombra.plg");
        EXPECT_EQ (quill::test::readBytes (written), source.replace ("\n", "\r\n")) << bundlePath;
    }
}
} // namespace product_mgr_test
} // namespace
