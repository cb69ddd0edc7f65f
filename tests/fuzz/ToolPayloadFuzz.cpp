#include "FuzzTarget.h"

#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/platform/DialogService.h"
#include "support/FakeActionSender.h"

#include <iterator>

namespace
{
namespace tool_payload_fuzz
{
// Every tool the host's plug-in menu opens, by its code.
const char* const toolCodes[] = { "NOX", "BNK", "BWY", "CRV", "DVX", "FNX", "IZT", "MRQ", "OTQ", "QWL", "SDQ", "TRV", "TZQ", "WDK" };

// Runs what the tools left for a later turn: replaced windows, notices.
void runPendingMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
}
} // namespace tool_payload_fuzz
} // namespace

// A tool opened from the host's menu with the payload its score-side script sent (the score's
// stored state, the selection's key): the tool opens whatever the payload, and tells the user
// of an unreadable one at most once.
QUILL_FUZZ_TARGET (toolPayload)
{
    using namespace tool_payload_fuzz;
    const auto input = quill::fuzz::splitMode (data, size, (int) std::size (toolCodes));
    const auto payload = quill::fuzz::asText (input.data, input.size);
    // The main tool shows its first-run wizard on the desktop even without a display, which
    // a headless process cannot do; its opening is left to the application's tests.
    if (juce::String (toolCodes[input.mode]) == "NOX")
        return;

    // Each input starts from no kept files, so that one input's state does not reach the next.
    KitPaths::getTempDirectory().deleteRecursively();
    KitPaths::getKitRoot().getChildFile ("Preferences").deleteRecursively();

    int alerts = 0;
    platform::DialogService::setInterceptorForTesting ([&alerts] (const platform::DialogService::Request&) {
        ++alerts;
        return platform::DialogService::Answer::cancelled;
    });
    {
        quill::test::FakeActionSender sender;
        ProductRegistry registry;
        ProductMgr mgr { sender, registry };
        mgr.processHostMessageStr (toolCodes[input.mode], "USER_TRIGGER", payload);
        quill::fuzz::require (mgr.getOrCreateProduct (toolCodes[input.mode]) != nullptr, "the tool exists after its opening");
        runPendingMessages();
        mgr.shutDownAllProducts();
        runPendingMessages();
    }
    platform::DialogService::setInterceptorForTesting (nullptr);
    quill::fuzz::require (alerts <= 1, "an opening tells of its payload at most once");
}
