#pragma once

#include "standin/host/StandinHost.h"

namespace quill::test
{
// The application's engine and main-tool scripts installed into the kit root (as setup mode
// does) and a stand-in host that has loaded them, with scores opened from descriptions.
class NoxaraStandin
{
public:
    NoxaraStandin();

    // Installs the engine's and the main tool's scripts into the kit root, as setup mode does.
    static void installScripts();

    // Opens the score a description gives (it becomes the active score); the test fails when
    // the description is refused.
    standin::SimulatedScore& open (const juce::String& description);
    standin::SimulatedScore& openSample (const juce::String& fileName);

    // One remote call of the main tool's script through the engine's "callMethod": the
    // method's result ("methodRes"); a script error fails the test.
    juce::var call (const juce::String& method, const juce::var& argument);
    standin::CallOutcome invoke (const juce::String& method, const juce::var& argument);

    // {"dataStr": text}, the argument of most methods.
    static juce::var data (const juce::String& text);
    // An object of name / value pairs.
    static juce::var object (std::initializer_list<std::pair<const char*, juce::var>> members);
    static juce::File sample (const juce::String& fileName);

    std::unique_ptr<standin::StandinHost> host;
};
} // namespace quill::test
