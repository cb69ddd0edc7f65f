#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quill::test
{
// Per test process: a temporary HOME (JUCE reads the application data folder from it),
// JUCE's message manager on this thread, and on an X display the atoms a window manager
// would have made.
class TestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;

    // The HOME of the test that runs now.
    static juce::File getHome();

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

// Gives every test a fresh HOME inside the process's, before its fixture is set up, and
// removes it afterwards: no test sees another's files, whatever order or filter the
// program runs with.
class FreshHomePerTest : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart (const ::testing::TestInfo&) override;
    void OnTestEnd (const ::testing::TestInfo&) override;
};

// Runs the message loop until the predicate holds or the time is up; returns the predicate.
bool pumpMessagesUntil (const std::function<bool()>& predicate, int timeoutMs = 5000);

// Runs the message loop for a while, so posted callbacks and timers get their turn.
void pumpMessagesFor (int milliseconds);

juce::File getKitRoot();
juce::File getTempFolder();

// The bytes of a file as text, line ends untouched.
juce::String readBytes (const juce::File& file);

// The boxes a child process recorded in its dialog log, one JSON object a line.
juce::Array<juce::var> readDialogRequests (const juce::File& log);
} // namespace quill::test
