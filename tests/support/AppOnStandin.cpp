#include "support/AppOnStandin.h"

#include "engine/state/KitPaths.h"
#include "engine/comm/web-socket/WebSocketManager.h"
#include "engine/platform/DialogService.h"
#include "support/AppProcess.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quill::test
{
AppOnStandin::AppOnStandin (const juce::String& scoreDescription)
    : dialogLog (juce::File::createTempFile ("dialogs.jsonl")),
      dialogs (platform::DialogService::logVariable, dialogLog.getFullPathName())
{
    if (! xdotool ({ "version" }))
        throw std::runtime_error ("xdotool is missing: run tools/setup-debian.sh");
    if (! hostProcess.startOne())
        throw std::runtime_error ("no stand-in host process");
    const auto app = installAppCopy();
    if (! runProgram (app, { "--from-setup" }).finished)
        throw std::runtime_error ("setup mode did not finish");
    // Clears what earlier runs left, so that the AppState.xml awaited in the destructor can only
    // come from this one.
    KitPaths::getTempDirectory().deleteRecursively();
    KitPaths::getTempDirectory().createDirectory();

    host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot(), 20240800, true });
    // Problems in plug-ins fail the test but let it continue, unlike the steps that throw.
    for (const auto& problem : host->loadPlugins())
        ADD_FAILURE() << problem.toString();
    juce::String error;
    score = host->openScoreText (scoreDescription, error);
    if (score == nullptr)
        throw std::runtime_error (error.toStdString());
    // Connected before the server listens, so that no call can arrive without a handler.
    host->serveInvocations (server);
    if (! server.start (0))
        throw std::runtime_error ("the stand-in cannot listen");
    // Port 0 lets the system choose a free port, so the number is known only after the start. The
    // application has to be launched after this to inherit the variable.
    port = std::make_unique<ScopedEnvironmentVariable> (WebSocketManager::portVariable, juce::String (server.getPort()));
}

AppOnStandin::~AppOnStandin()
{
    hostProcess.stopAll(); // the application quits when the host is gone
    waitFor ([] { return KitPaths::getTempDirectory().getChildFile ("AppState.xml").existsAsFile(); }, 10000);
    server.stop();
    dialogLog.deleteFile();
}

int AppOnStandin::handledCalls (const juce::String& script, const juce::String& method) const
{
    int count = 0;
    // Counts calls whose handler has returned, not those merely received, so their effect on the
    // score is already there.
    for (const auto& invocation : server.getHandledInvocations())
        count += invocation.targetScript == script && invocation.method == method ? 1 : 0;
    return count;
}
} // namespace quill::test
