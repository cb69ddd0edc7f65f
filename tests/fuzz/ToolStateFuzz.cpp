#include "FuzzTarget.h"

#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/platform/DialogService.h"
#include "support/FakeActionSender.h"

#include <iterator>

namespace
{
namespace tool_state_fuzz
{
struct KeptFile
{
    const char* toolCode;
    bool preferences; // in the kit's preferences, else in the temporary folder
    const char* fileName;
};

// The files each tool reads when it is made: its state, and the libraries and presets kept
// among the preferences (the main tool's settings, the cello chord library, the flute
// presets); the clip library lives in the clip tool's state.
const KeptFile keptFiles[] = {
    { "NOX", false, "nox-state.xml" },       { "NOX", true, "nox-preferences.xml" },
    { "BNK", false, "BrannockTool.xml" }, { "CRV", false, "Corrovan.xml" },
    { "DVX", false, "state.xml" },         { "FNX", false, "Fennimax.xml" },
    { "IZT", false, "Istrelle.xml" },      { "MRQ", false, "state.xml" },
    { "MRQ", true, "library.xml" },      { "OTQ", false, "state.xml" },
    { "QWL", false, "state.xml" },          { "SDQ", false, "Sandivar.xml" },
    { "SDQ", true, "preferences.xml" },    { "TRV", false, "TorvaneTool.xml" },
    { "TZQ", false, "Tessaly.xml" },        { "WDK", false, "Wendrake.xml" },
};
} // namespace tool_state_fuzz
} // namespace

// A tool's kept file as the tool reads it: the tool is made, opened with no payload, and shut
// down (which writes its state again); whatever the file held, the tool comes up.
QUILL_FUZZ_TARGET (toolState)
{
    using namespace tool_state_fuzz;
    const auto input = quill::fuzz::splitMode (data, size, (int) std::size (keptFiles));
    const auto& kept = keptFiles[input.mode];
    // The main tool shows its first-run wizard on the desktop even without a display, which
    // a headless process cannot do; its files are left to the application's tests.
    if (juce::String (kept.toolCode) == "NOX")
        return;

    KitPaths::getTempDirectory().deleteRecursively();
    KitPaths::getKitRoot().getChildFile ("Preferences").deleteRecursively();

    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
    auto* product = mgr.getOrCreateProduct (kept.toolCode);
    quill::fuzz::require (product != nullptr, "every tool of the table exists");
    // Made once empty to learn the folder, then again over the file.
    const auto folder = kept.preferences ? product->getPreferencesDir() : product->getStateDir();
    mgr.shutDownAllProducts();
    KitPaths::getTempDirectory().deleteRecursively();
    KitPaths::getKitRoot().getChildFile ("Preferences").deleteRecursively();
    folder.createDirectory();
    folder.getChildFile (kept.fileName).replaceWithData (input.data, input.size);

    platform::DialogService::setInterceptorForTesting ([] (const platform::DialogService::Request&) {
        return platform::DialogService::Answer::cancelled;
    });
    mgr.processHostMessageStr (kept.toolCode, "USER_TRIGGER", "");
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    mgr.shutDownAllProducts();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    platform::DialogService::setInterceptorForTesting (nullptr);
}
