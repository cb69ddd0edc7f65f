#pragma once

#include "standin/host/StandinHost.h"
#include "standin/server/HostServer.h"
#include "support/FakeHostProcess.h"
#include "support/ScopedEnvironmentVariable.h"

#include <memory>

namespace quill::test
{
// The real application as a user meets it, against the stand-in host in the test process:
// the application installed under the test's home and set up, a stand-in host process for it
// to find, the host's interpreter with the installed scripts on the described score, serving
// the application's link on a free port, and the application's message boxes written to a log.
// A tool's menu entry (`host->call (script, "Run")`) then launches the application.
// Needs a display and xdotool for the windows (tests named *GuiTest.cpp).
class AppOnStandin
{
public:
    explicit AppOnStandin (const juce::String& scoreDescription);
    // Stops the host process, so the application quits and stores its state.
    ~AppOnStandin();

    // How many calls of the script's method the host has finished running.
    int handledCalls (const juce::String& script, const juce::String& method) const;

    FakeHostProcesses hostProcess;
    juce::File dialogLog;
    ScopedEnvironmentVariable dialogs;
    standin::HostServer server;
    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
    std::unique_ptr<ScopedEnvironmentVariable> port;
};
} // namespace quill::test
