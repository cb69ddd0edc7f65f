/*
 * Holds the whole set of tools to one table of expected codes, names, state files and scripts.
 * Each test walks that table, asks the manager for a tool by its code and compares what the tool
 * reports, or the files it reads and writes, with the row. A tool is built on first request and
 * lives until the manager shuts its products down, so the tests shut down whenever they need a
 * state file read or stored again. The temporary folder and the kit root come from the test
 * environment, and requests to the host go to a fake sender.
 */
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistrations.h"
#include "engine/product/ProductRegistry.h"
#include "products/bnk/BrannockTool.h"
#include "products/bwy/Bellwyn.h"
#include "products/crv/Corrovan.h"
#include "products/dvxm/Drumlish.h"
#include "products/fnx/Fennimax.h"
#include "products/izt/Istrelle.h"
#include "products/mrq/MrqProduct.h"
#include "products/nox/editor/Noxara.h"
#include "products/otq/Ostrolin.h"
#include "products/qwl/Quorrel.h"
#include "products/sdq/Sandivar.h"
#include "products/trv/TorvaneTool.h"
#include "products/tzq/Tessaly.h"
#include "products/wdk/Wendrake.h"
#include "support/FakeActionSender.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace tool_shells_test
{
namespace
{
// One tool's expected identity and files. The code is the key for creating the tool, while the
// internal name also forms paths: the row "QWL" uses the folder "Quorrel" for its state and
// "NOX_Quorrel.plg" for its script.
struct Shell
{
    const char* code;
    const char* internalName;
    const char* displayName;
    const char* stateType;  // nullptr: the tool keeps no state tree of this kind here
    const char* stateFile;  // nullptr: the tool reads no state file
    // True when shutting the tool down writes its state file, even if that file was deleted while
    // the tool was running.
    bool storesOnDestruction;
    const char* preferencesFile;  // read from the tool's preference folder, nullptr for none
};

// The order of the rows counts: it must equal the order in which vexa_registerAllProducts adds the
// tools, because the registration test compares the two index by index. A new tool needs its row
// at the matching place, and a branch in stateOf.
const Shell shells[] = {
    { "NOX", "Noxara", "Noxara", "NOX_STATE", "nox-state.xml", true, "nox-preferences.xml" },
    { "QWL", "Quorrel", "Quorrel", "STATE", "state.xml", false, nullptr },
    { "SDQ", "Sandivar", "Sandivar", "SDQ_STATE", "Sandivar.xml", false, "preferences.xml" },
    { "OTQ", "Ostrolin", "Ostrolin", "STATE", "state.xml", true, nullptr },
    { "FNX", "Fennimax", "Fennimax", "FNX_STATE", "Fennimax.xml", true, nullptr },
    { "DVX", "Drumlish", "Drumlish", "STATE", "state.xml", true, nullptr },
    { "BWY", "Bellwyn", "Bellwyn", "STATE", nullptr, false, nullptr },
    { "TRV", "TorvaneTool", "Torvane Automatic Parts Creator", "TRV_STATE", "TorvaneTool.xml", true, nullptr },
    { "TZQ", "Tessaly", "Tessaly", "TZQ_STATE", "Tessaly.xml", false, nullptr },
    { "CRV", "Corrovan", "Corrovan", "CRV_STATE", "Corrovan.xml", false, nullptr },
    { "MRQ", "Marnet", "Marnet", "MRQ_STATE", "state.xml", false, "library.xml" },
    { "BNK", "BrannockTool", "Brannock Tool", "BNK_STATE", "BrannockTool.xml", true, nullptr },
    { "IZT", "Istrelle", "Istrelle", "IZT_STATE", "Istrelle.xml", true, nullptr },
    { "WDK", "Wendrake", "Wendrake", "WDK_STATE", "Wendrake.xml", true, nullptr },
};

// Finds the state tree by trying each concrete class in turn, as the tests hold only a Product. A
// product of a class not listed here yields an invalid tree, which has neither the expected type
// nor the "loaded" property, so the comparison fails instead of crashing.
juce::ValueTree stateOf (Product& p)
{
    // This class keeps its tree inside a state object; the others hand out the tree itself.
    if (auto* t = dynamic_cast<nox::Noxara*> (&p)) return t->getNoxState().tree;
    if (auto* t = dynamic_cast<otq::Ostrolin*> (&p)) return t->getState();
    if (auto* t = dynamic_cast<tzq::Tessaly*> (&p)) return t->getState();
    if (auto* t = dynamic_cast<crv::Corrovan*> (&p)) return t->getState();
    if (auto* t = dynamic_cast<mrq::MrqProduct*> (&p)) return t->getState();
    if (auto* t = dynamic_cast<sdq::Sandivar*> (&p)) return t->getState();
    if (auto* t = dynamic_cast<qwl::Quorrel*> (&p)) return t->getState();
    if (auto* t = dynamic_cast<dvxm::Drumlish*> (&p)) return t->getState();
    if (auto* t = dynamic_cast<fnx::Fennimax*> (&p)) return t->getState();
    if (auto* t = dynamic_cast<trv::TorvaneTool*> (&p)) return t->getState();
    if (auto* t = dynamic_cast<bwy::Bellwyn*> (&p)) return t->getState();
    if (auto* t = dynamic_cast<wdk::Wendrake*> (&p)) return t->getState();
    if (auto* t = dynamic_cast<izt::Istrelle*> (&p)) return t->getState();
    if (auto* t = dynamic_cast<bnk::BrannockTool*> (&p)) return t->getState();
    return {};
}

struct ToolShellsTest : ::testing::Test
{
    // The manager is built from the sender and the registry, so both stand before it and are
    // destroyed after it.
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
};
} // namespace

TEST_F (ToolShellsTest, EveryToolRegistersWhileTheProgramLoadsAndAgainFromTheList)
{
    // Load-time registrations come first; their order across files is the linker's.
    juce::StringArray atLoad;
    // The codes are copied before the explicit registration below adds a second set, so that the
    // count sees load-time entries only.
    for (const auto& entry : ProductRegistry::getEntries())
        atLoad.add (entry.code);
    for (const auto& shell : shells)
    {
        auto count = 0;
        for (const auto& code : atLoad)
            count += code == shell.code ? 1 : 0;
        EXPECT_EQ (count, 1) << shell.code << (count == 0 ? " was dropped by the linker" : " registered twice");
    }

    const auto before = ProductRegistry::getEntries().size();
    // Registering again appends and does not replace: with n entries before the call and 14 rows
    // in the table, n + 14 are expected, and the new ones start at index n.
    vexa_registerAllProducts();
    const auto& entries = ProductRegistry::getEntries();
    ASSERT_EQ (entries.size(), before + std::size (shells));
    for (size_t i = 0; i < std::size (shells); ++i)
        EXPECT_EQ (entries[before + i].code, shells[i].code) << "registration list order";
}

TEST_F (ToolShellsTest, NamesStateAndScriptOfEveryTool)
{
    const auto scripts = juce::File (QUILL_SOURCE_DIR).getChildFile ("scripts");

    for (const auto& shell : shells)
    {
        SCOPED_TRACE (shell.code);
        auto* product = mgr.getOrCreateProduct (shell.code);
        ASSERT_NE (product, nullptr);
        EXPECT_EQ (product->getCode(), shell.code);
        EXPECT_EQ (product->getInternalName(), shell.internalName);
        EXPECT_EQ (product->getDisplayName(), shell.displayName);
        if (shell.stateType != nullptr)
        {
            EXPECT_EQ (stateOf (*product).getType().toString(), shell.stateType);
        }

        // The tool must carry the same text as the script in the source tree, and that script must
        // call back with the tool's own code, for instance "Ombra.UserTriggerProduct('QWL'".
        const auto source = scripts.getChildFile ("NOX_" + juce::String (shell.internalName) + ".plg");
        ASSERT_TRUE (source.existsAsFile());
        EXPECT_EQ (product->getPlgFileContents(), source.loadFileAsString());
        EXPECT_TRUE (product->getPlgFileContents().contains ("Ombra.UserTriggerProduct('" + juce::String (shell.code) + "'"));
    }

    // Constructing the tools wrote no file; only the tools with a preference file made its folder.
    EXPECT_FALSE (quill::test::getTempFolder().exists());
    juce::StringArray prefFolders;
    for (const auto& f : quill::test::getKitRoot().getChildFile ("Preferences").findChildFiles (juce::File::findDirectories, false))
        prefFolders.add (f.getFileName());
    // A directory search promises no order, so the names are sorted before they are compared with
    // the three rows that name a preference file.
    prefFolders.sort (false);
    EXPECT_EQ (prefFolders, juce::StringArray ({ "Marnet", "Noxara", "Sandivar" }));
}

TEST_F (ToolShellsTest, ToolsLoadTheirStateFileAndOnlySomeStoreItOnDestruction)
{
    for (const auto& shell : shells)
    {
        if (shell.stateFile == nullptr)
            continue;
        SCOPED_TRACE (shell.code);
        // The file lies where the tool looks for it, for instance Quorrel/state.xml under the
        // temporary folder. Its root tag is the expected state type and its one attribute marks
        // the tree as coming from the file.
        const auto file = quill::test::getTempFolder().getChildFile (shell.internalName).getChildFile (shell.stateFile);
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithText ("<" + juce::String (shell.stateType) + " loaded=\"yes\"/>"));

        // State is read when a tool is made, so no earlier instance may be left when the next line
        // asks for one.
        mgr.shutDownAllProducts();
        auto* product = mgr.getOrCreateProduct (shell.code);
        EXPECT_EQ (stateOf (*product)["loaded"].toString(), "yes");

        // With the file gone while the tool still runs, a file found after the shutdown can only
        // have been written by that shutdown.
        ASSERT_TRUE (file.deleteFile());
        mgr.shutDownAllProducts();
        EXPECT_EQ (file.existsAsFile(), shell.storesOnDestruction);
    }
}

TEST_F (ToolShellsTest, ScriptsForAllToolsAreInstalledWithCrlf)
{
    std::vector<juce::String> codes;
    for (const auto& shell : shells)
        codes.push_back (shell.code);
    mgr.installPlgFilesForProducts (codes);

    for (const auto& shell : shells)
    {
        const auto file = quill::test::getKitRoot().getChildFile ("NOX_" + juce::String (shell.internalName) + ".plg");
        const auto bytes = quill::test::readBytes (file);
        EXPECT_TRUE (bytes.startsWith ("{\r\n")) << shell.code;
        // Taking out every CRLF pair leaves a line feed only where one stood alone: "a\r\nb\n"
        // becomes "ab\n" and fails.
        EXPECT_FALSE (bytes.replace ("\r\n", "").containsChar ('\n')) << shell.code;
    }
}
} // namespace tool_shells_test
} // namespace
