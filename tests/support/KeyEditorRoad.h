#pragma once

#include "engine/Kit.h"
#include "standin/server/HostServer.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

class WebSocketAction;

namespace standin
{
class ScoreModel;
class SimulatedScore;
class StandinHost;
} // namespace standin

namespace nox
{
class INoxara;
class Noxara;
} // namespace nox

namespace quill::test
{
// The key editor's whole road in one process: the real main tool made by the kernel's product
// manager, its real host link talking to the stand-in's server, and the stand-in running the
// real engine and main-tool scripts on a simulated score. The welcome counts as finished, and
// `retrieveScore` fetches and decodes the score as opening the tool does, so a test builds
// editor components on `noxara()` and waits for the simulated score to change.
//
//     KeyEditorRoad road;
//     road.openSample ("string-quartet.json");
//     ASSERT_TRUE (road.retrieveScore());
//     // ... drive components built on road.noxara() ...
//     EXPECT_TRUE (road.waitForHost ([] (standin::ScoreModel& m) { return ...; }));
class KeyEditorRoad
{
public:
    KeyEditorRoad();
    ~KeyEditorRoad();

    KeyEditorRoad (const KeyEditorRoad&) = delete;
    KeyEditorRoad& operator= (const KeyEditorRoad&) = delete;

    // Opens a score in the stand-in (it becomes the active one): a sample of standin/samples/
    // or a description of the test's own. The test fails when it is refused.
    standin::SimulatedScore& openSample (const juce::String& fileName);
    standin::SimulatedScore& openDescription (const juce::String& json);

    // Fetches the selected passage through the tool's own retrieval request and decodes the
    // reply into the tool's score; false (with a test failure naming why) when no reply comes
    // or it cannot be decoded.
    bool retrieveScore (bool includeTempoCurve = true, int timeoutMs = 10000);

    // Sends a request through the tool and waits for its answer (an empty var when none came).
    juce::var send (WebSocketAction& request, int timeoutMs = 10000);

    // Pumps the message loop until the predicate holds on the active simulated score.
    bool waitForHost (const std::function<bool (standin::ScoreModel&)>& predicate, int timeoutMs = 5000);

    nox::Noxara& tool() { return *product; }
    nox::INoxara& noxara();
    standin::ScoreModel& hostModel();
    standin::StandinHost& host() { return *standin; }
    Kit& getKit() { return kit; }

    // Fails the test for every script error and host-link alert so far.
    void expectNoErrors() const;

private:
    Kit kit { KitShellKind::plugin };
    standin::HostServer server;
    std::unique_ptr<standin::StandinHost> standin;
    juce::StringArray alerts;
    nox::Noxara* product = nullptr;
};
} // namespace quill::test
