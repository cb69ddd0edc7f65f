#pragma once

#include "engine/kit/Kit.h"
#include "engine/comm/web-socket/WebSocketAction.h"
#include "standin/host/StandinHost.h"
#include "standin/server/HostServer.h"

#include <atomic>
#include <memory>

namespace nox
{
class KeyEditorWin;
class Noxara;
} // namespace nox

namespace quill::test
{
// The main tool's opening road in one process: the kernel with its real host link and the
// real main tool, talking to the stand-in host's server on an ephemeral port, which runs the
// application's real scripts on a sample score with the playback clock injected. By default
// the welcome was finished and the tool was picked in the host's menu: the score is fetched
// and the key editor window is open over it. Needs a display (GUI test programs).
class NoxaraRoad
{
public:
    struct Options
    {
        juce::String sample { "string-quartet.json" }; // from standin/samples; empty: the blank score
        bool welcomeFinished = true;
        bool open = true; // pick the tool in the menu and wait for the key editor window
    };

    NoxaraRoad();
    explicit NoxaraRoad (Options options);
    // Destroys the tool (which closes its window and sends its stores), then ends the host link.
    ~NoxaraRoad();

    // The host's menu entry of the tool runs, the engine script writes the pick into the host
    // outbox and the application reads it, as on the real road.
    void pickInMenu();
    // Picks the tool while its window is closed and waits until the reply came and the window
    // is open; false when it did not open in time.
    bool openEditor();
    // Picks the tool while its window is open: the window closes at once. False when no window
    // was open or one is open afterwards.
    bool closeEditor();

    // Sends a request through the tool and waits for the host's answer (void when none came).
    juce::var send (WebSocketAction& request);
    // The same for a request given by its method and its data string.
    juce::var sendDataStr (const juce::String& method, const juce::String& dataStr);

    // Waits until the tool's script was invoked at least this many times with the method.
    bool waitForCalls (const juce::String& method, int count, int timeoutMs = 10000);
    // The arguments the tool's script was invoked with for one method, in order of arrival.
    juce::Array<juce::var> argumentsOf (const juce::String& method) const;
    // Every method of the tool's script invoked, in order of arrival.
    juce::StringArray methodsCalled() const;

    // Opens another sample in the host; it becomes the active score.
    standin::SimulatedScore& openSample (const juce::String& fileName);
    standin::SimulatedScore& getHostScore() const { return *hostScore; }
    nox::Noxara& getTool() const { return *tool; }
    nox::KeyEditorWin* getWindow() const;

    // Fails the test for script errors of the host and alerts of the host link.
    void expectNoErrors() const;

    Kit kit { KitShellKind::plugin };
    standin::HostServer server;
    std::unique_ptr<standin::StandinHost> host;
    std::atomic<double> clockMs { 0.0 };
    juce::StringArray alerts;

private:
    standin::SimulatedScore* hostScore = nullptr;
    nox::Noxara* tool = nullptr;
};
} // namespace quill::test
