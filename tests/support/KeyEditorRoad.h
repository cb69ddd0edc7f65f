#pragma once

#include "support/NoxaraRoad.h"

#include <functional>

namespace standin
{
class ScoreModel;
} // namespace standin

namespace nox
{
class INoxara;
class Score;
} // namespace nox

namespace quill::test
{
// The key editor's whole road for tests of its components: the opening road (the real main
// tool in a kernel with its real host link, the stand-in running the real scripts, the welcome
// finished) on a sample of standin/samples/ or on a small score description of the test's own
// with a selected passage. `open` picks the tool in the host's menu, which fetches and decodes
// the score and opens the key editor; a test then builds components on `noxara()`, drives them,
// and waits for the simulated score to change. Needs a display (GUI test programs).
//
//     KeyEditorRoad road;
//     road.openDescription (R"({"bars": [...], "staves": [...], "selection": {...}})");
//     ASSERT_TRUE (road.open());
//     // ... components on road.noxara(), driven with GestureDriver ...
//     EXPECT_TRUE (road.waitForHost ([] (standin::ScoreModel& m) { return ...; }));
class KeyEditorRoad
{
public:
    // The sample the host starts with; empty for its blank score.
    explicit KeyEditorRoad (const juce::String& sample = "string-quartet.json");

    // Opens a score described by the test in the host; it becomes the active score. The test
    // fails when the description is refused.
    standin::SimulatedScore& openDescription (const juce::String& json);

    // Picks the tool in the host's menu and waits until the score is in the tool's model and
    // the key editor is open.
    bool open();

    nox::INoxara& noxara();
    nox::Score& score();
    // The active score of the host, as its script changes it.
    standin::ScoreModel& hostModel();
    // Pumps the message loop until the predicate holds on the host's active score.
    bool waitForHost (const std::function<bool (standin::ScoreModel&)>& predicate, int timeoutMs = 5000);

    NoxaraRoad road;
};
} // namespace quill::test
