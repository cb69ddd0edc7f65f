#include "support/NoxaraRoad.h"

#include "engine/state/EngineInstall.h"
#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "products/nox/core/NoxState.h"
#include "products/nox/editor/Noxara.h"
#include "products/nox/core/actions/DataStr.h"
#include "support/NamedRequest.h"
#include "support/NoxaraStandin.h"
#include "support/StandinRoad.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace quill::test
{
NoxaraRoad::NoxaraRoad() : NoxaraRoad (Options {}) {}

NoxaraRoad::NoxaraRoad (Options options)
{
    // The application's shell: only there does the tool poll the host's play line. Set first:
    // installing the scripts creates the tool.
    kit.getProductMgr().setShellKind (KitShellKind::standalone);
    kit.getProductMgr().installPlgFilesForProducts ({ "NOX" });
    engine::installEnginePlgFileBeside (KitPaths::getKitRoot().getChildFile ("App/Noxara.app"));
    KitPaths::getTempDirectory().createDirectory();

    host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot() });
    for (const auto& problem : host->loadPlugins())
        ADD_FAILURE() << problem.toString();
    hostScore = &host->getScore();
    if (options.sample.isNotEmpty())
        hostScore = &openSample (options.sample);
    // The playback time is whatever clockMs holds, so it stands at 0 until a test stores another
    // value.
    host->getDesk().setClock ([this] { return clockMs.load(); });

    connectToStandin (kit.getComm()->getWebSocketManager(), *host, server, alerts);

    // The result is null when the product is missing or of another class. The constructor then
    // ends early, and openEditor() and closeEditor() return false.
    tool = dynamic_cast<nox::Noxara*> (kit.getProductMgr().getOrCreateProduct ("NOX"));
    if (tool == nullptr)
    {
        ADD_FAILURE() << "the main tool was not made";
        return;
    }
    if (options.welcomeFinished)
        tool->getNoxState().tree.setProperty (nox::NoxState::welcomeWizardFinished, true, nullptr);
    if (options.open)
        EXPECT_TRUE (openEditor()) << "the key editor did not open";
}

// The tool goes first, while link and server still run, so that what it sends on closing can be
// delivered. The server must be stopped here: the host is declared after it and is therefore
// destroyed before it.
NoxaraRoad::~NoxaraRoad()
{
    kit.getProductMgr().shutDownAllProducts();
    kit.getComm()->shutDown();
    server.stop();
}

// Reads the outbox right after the script has run, so the pick takes effect within this call
// without waiting for a poll.
void NoxaraRoad::pickInMenu()
{
    const auto outcome = host->call ("NOX_Noxara", "Run");
    EXPECT_TRUE (outcome.succeeded()) << outcome.error.toString();
    kit.processHostOutbox();
}

bool NoxaraRoad::openEditor()
{
    // The menu entry works as a switch: picking it with the window open would close it, so that
    // case is refused.
    if (tool == nullptr || getWindow() != nullptr)
        return false;
    pickInMenu();
    return pumpMessagesUntil ([this] { return getWindow() != nullptr; }, 10000);
}

bool NoxaraRoad::closeEditor()
{
    if (tool == nullptr || getWindow() == nullptr)
        return false;
    // Closing needs no reply from the host, so the result is checked without pumping messages.
    pickInMenu();
    return getWindow() == nullptr;
}

nox::KeyEditorWin* NoxaraRoad::getWindow() const
{
    return tool != nullptr ? tool->getKeyEditorWin() : nullptr;
}

juce::var NoxaraRoad::send (WebSocketAction& request)
{
    // The callback shares ownership of both values, because a reply may come after the timeout,
    // when this function has returned. The reply is stored before the flag is set, so a set flag
    // means a complete reply.
    auto answered = std::make_shared<std::atomic<bool>> (false);
    auto reply = std::make_shared<juce::var>();
    request.setOnResponse ([answered, reply] (juce::var r) { *reply = r; *answered = true; });
    tool->sendAction (request, false);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return answered->load(); }, 10000)) << request.getMethodName();
    return *reply;
}

juce::var NoxaraRoad::sendDataStr (const juce::String& method, const juce::String& dataStr)
{
    NamedRequest request (method);
    nox::actions::setArgWithDataStr (request, dataStr);
    return send (request);
}

// The tally includes earlier calls. To wait for one more after two have been handled, pass 3.
bool NoxaraRoad::waitForCalls (const juce::String& method, int count, int timeoutMs)
{
    // Counts the calls the host has finished running, so what they change is in the score.
    const auto handled = [&]
    {
        int n = 0;
        for (const auto& invocation : server.getHandledInvocations())
            n += invocation.targetScript == "NOX_Noxara" && invocation.method == method ? 1 : 0;
        return n;
    };
    return pumpMessagesUntil ([&] { return handled() >= count; }, timeoutMs);
}

// Reads all recorded invocations, not just the handled ones, so it can list a call that
// waitForCalls() does not count yet.
juce::Array<juce::var> NoxaraRoad::argumentsOf (const juce::String& method) const
{
    juce::Array<juce::var> found;
    for (const auto& invocation : server.getInvocations())
        if (invocation.targetScript == "NOX_Noxara" && invocation.method == method)
            found.add (invocation.argument);
    return found;
}

juce::StringArray NoxaraRoad::methodsCalled() const
{
    juce::StringArray methods;
    for (const auto& invocation : server.getInvocations())
        if (invocation.targetScript == "NOX_Noxara")
            methods.add (invocation.method);
    return methods;
}

// A sample that the host refuses fails the test, and the host's current score is returned in its
// place.
standin::SimulatedScore& NoxaraRoad::openSample (const juce::String& fileName)
{
    juce::String error;
    auto score = host->openScoreText (NoxaraStandin::sample (fileName).loadFileAsString(), error);
    EXPECT_NE (score, nullptr) << fileName << ": " << error;
    return score != nullptr ? *score : host->getScore();
}

void NoxaraRoad::expectNoErrors() const
{
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
}
} // namespace quill::test
