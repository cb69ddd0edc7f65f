#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace quill::test
{
// Copies the built application into the test HOME's kit root, in the installed layout
// <kit root>/App/Noxara.app/Contents/MacOs/Noxara, and returns the copy.
juce::File installAppCopy();

// The program the tests drive (with the test hooks), and the program as it is installed for
// users (without them).
juce::File testBinary();
juce::File withoutTestHooksBinary();

// The same under another kit root, by default of the program the tests drive.
juce::File installAppCopyUnder (const juce::File& kitRoot, const juce::File& binary = testBinary());

struct AppRun
{
    bool finished = false;
    int exitCode = -1;
    juce::String output;
};

// Runs a program to its end (or kills it after the timeout), collecting its output.
// The child inherits this process's environment, HOME included.
AppRun runProgram (const juce::File& executable, const juce::StringArray& args, int timeoutMs = 30000);

// Polls a condition that another process makes true (without running this process's
// message loop) until it holds or the time is up; returns the condition.
bool waitFor (const std::function<bool()>& condition, int timeoutMs);

// Waits until no application runs under the test's kit root: the one running has written
// its state, closed its host link and let go of its single-instance lock, as it does last.
bool waitForApplicationToEnd (int timeoutMs = 30000);

// The crash logs an application under the test's kit root left beside itself, with their
// paths; empty when none crashed. For the message of a check that a run ended well.
juce::String crashLogsUnderKitRoot();
} // namespace quill::test
