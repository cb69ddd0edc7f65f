#include "engine/KitPaths.h"
#include "support/AppProcess.h"
#include "support/FakeHostProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
int countScripts()
{
    return KitPaths::getKitRoot().getNumberOfChildFiles (juce::File::findFiles, "*.plg");
}
} // namespace

TEST (KitAppTest, WithTheHostRunningTheKernelStartsAndTheAppQuitsWhenTheHostGoes)
{
    quill::test::FakeHostProcesses host;
    ASSERT_TRUE (host.startOne());
    const auto app = quill::test::installAppCopy();

    juce::ChildProcess running;
    ASSERT_TRUE (running.start (juce::StringArray { app.getFullPathName() }, 0));
    const auto appState = KitPaths::getTempDirectory().getChildFile ("AppState.xml");

    // Still running after several host-alive ticks, and no script installed.
    juce::Thread::sleep (2500);
    EXPECT_TRUE (running.isRunning());
    EXPECT_EQ (countScripts(), 0);

    // A second launch reaches the running instance and ends at once, writing nothing.
    const auto second = quill::test::runProgram (app, { "--some-argument" }, 10000);
    EXPECT_TRUE (second.finished);
    EXPECT_EQ (second.exitCode, 0);
    EXPECT_EQ (countScripts(), 0);
    EXPECT_FALSE (appState.exists());
    EXPECT_TRUE (running.isRunning());

    // The host goes away: the application quits within a timer period and stores its state.
    host.stopAll();
    EXPECT_TRUE (running.waitForProcessToFinish (3000));
    EXPECT_EQ (running.getExitCode(), 0u);
    EXPECT_TRUE (appState.existsAsFile());
    EXPECT_TRUE (quill::test::readBytes (appState).contains ("<APP_STATE"));
}
