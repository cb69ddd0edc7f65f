#include "engine/state/KitPaths.h"
#include "support/AppProcess.h"
#include "support/FakeHostProcess.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace kit_app_test
{
namespace
{
// Counts only files directly in the kit root, not those in subfolders.
int countScripts()
{
    return KitPaths::getKitRoot().getNumberOfChildFiles (juce::File::findFiles, "*.plg");
}
} // namespace

TEST (KitAppTest, WithTheHostRunningTheKernelStartsAndTheAppQuitsWhenTheHostGoes)
{
    // The host has to be up before the program starts, or the program would take the setup road
    // and exit.
    quill::test::FakeHostProcesses host;
    ASSERT_TRUE (host.startOne());
    const auto app = quill::test::installAppCopy();

    const auto temp = KitPaths::getTempDirectory();
    const auto hostOutbox = temp.getChildFile ("hostOutbox.txt");
    const auto guestState = temp.getChildFile ("guestCommState.txt");
    temp.createDirectory();
    // The request is in place before the launch, so it is the start itself, not a later signal,
    // that has to pick it up. The guest state file then ends with the number of the last request
    // read, here H1.
    hostOutbox.replaceWithText ("H1:OTQ.USER_TRIGGER|p\n");
    temp.getChildFile ("hostVersion.txt").replaceWithText ("20240800\n");

    juce::ChildProcess running;
    ASSERT_TRUE (running.start (juce::StringArray { app.getFullPathName() }, 0));
    const auto appState = temp.getChildFile ("AppState.xml");

    // The host outbox is read at start; the application keeps running through several
    // host-alive ticks and installs no script.
    EXPECT_TRUE (quill::test::waitFor ([&] { return quill::test::readBytes (guestState).endsWith ("lastReceived=H1"); }, 5000));
    juce::Thread::sleep (1500);
    EXPECT_TRUE (running.isRunning());
    EXPECT_EQ (countScripts(), 0);

    // A second launch reaches the running instance, which reads the outbox again; the
    // second process ends at once, writing nothing.
    hostOutbox.appendText ("H2:DVX.USER_TRIGGER|\n");
    // This call returns only when the second process has ended or 10 seconds have passed. H2 was
    // appended before it, so the running instance finds the new line when the launch reaches it.
    const auto second = quill::test::runProgram (app, { "--some-argument" }, 10000);
    EXPECT_TRUE (second.finished);
    EXPECT_EQ (second.exitCode, 0);
    EXPECT_TRUE (quill::test::waitFor ([&] { return quill::test::readBytes (guestState).endsWith ("lastReceived=H2"); }, 5000));
    EXPECT_EQ (countScripts(), 0);
    // State is saved on quitting, so the file must still be absent after two launches. If the
    // second process had saved on its way out, it would show here.
    EXPECT_FALSE (appState.exists());
    EXPECT_TRUE (running.isRunning());

    // The host goes away: the application quits within a timer period; the tools opened
    // from the outbox save as they are destroyed, then the application and host-link state.
    host.stopAll();
    EXPECT_TRUE (running.waitForProcessToFinish (3000));
    EXPECT_EQ (running.getExitCode(), 0u);
    // The number comes from hostVersion.txt, written above with a trailing newline that must not
    // end up in the attribute.
    EXPECT_TRUE (quill::test::readBytes (appState).contains ("hostVersion=\"20240800\""));
    EXPECT_TRUE (temp.getChildFile ("Comm").existsAsFile());
    EXPECT_TRUE (temp.getChildFile ("Ostrolin/state.xml").existsAsFile());
    EXPECT_TRUE (temp.getChildFile ("Drumlish/state.xml").existsAsFile());
}

TEST (KitAppTest, WithoutTheHostTheScriptsAreInstalledAndTheWelcomeBoxShown)
{
    // Two host processes must give the same result as none: the program works with a host only
    // when exactly one is running.
    for (int hostProcesses : { 0, 2 })
    {
        SCOPED_TRACE (hostProcesses);
        // Has to come before the installation, which puts the program back under this folder. It
        // also removes the scripts of the previous pass, so the 15 counted below come from this
        // run.
        KitPaths::getKitRoot().deleteRecursively();
        quill::test::FakeHostProcesses host;
        for (int i = 0; i < hostProcesses; ++i)
            ASSERT_TRUE (host.startOne());

        const auto app = quill::test::installAppCopy();
        const auto appState = KitPaths::getTempDirectory().getChildFile ("AppState.xml");
        appState.getParentDirectory().createDirectory();
        // The version differs from what a saving run would be likely to write, and the file is
        // later compared whole, so any rewrite shows, even one that keeps the attribute.
        appState.replaceWithText ("<APP_STATE hostVersion=\"1\"/>");
        const auto dialogLog = quill::test::TestEnvironment::getHome().getChildFile ("dialogs.jsonl");
        dialogLog.deleteFile();
        // Called on the spot, so the variable is set only while the program runs and the result
        // can still be const.
        const auto run = [&]
        {
            const quill::test::ScopedEnvironmentVariable log ("QUILL_TEST_DIALOG_LOG", dialogLog.getFullPathName());
            return quill::test::runProgram (app, {});
        }();
        ASSERT_TRUE (run.finished) << run.output;
        EXPECT_EQ (run.exitCode, 0);

        EXPECT_EQ (countScripts(), 15);
        EXPECT_EQ (quill::test::readBytes (appState), "<APP_STATE hostVersion=\"1\"/>") << "a setup run stores nothing";

        const auto boxes = quill::test::readDialogRequests (dialogLog);
        ASSERT_EQ (boxes.size(), 1);
        const auto box = boxes[0];
        EXPECT_EQ (box["title"].toString(), "Quillmere - Noxara");
        EXPECT_EQ (box["message"].toString(),
                   "Welcome!\n\nSibelius is not running.\n\nTo use this tool, please open Sibelius and launch it from the Home > Plugins menu.");
    }
}

TEST (KitAppTest, WithoutADisplayTheWelcomeTextGoesToTheErrorStream)
{
    const auto app = quill::test::installAppCopy();
    const auto run = [&]
    {
        // An empty optional removes DISPLAY altogether instead of setting it to an empty text.
        const quill::test::ScopedEnvironmentVariable noDisplay ("DISPLAY", std::nullopt);
        return quill::test::runProgram (app, {});
    }();

    ASSERT_TRUE (run.finished);
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("Sibelius is not running.")) << run.output;
    // The scripts are installed even though no box could be shown.
    EXPECT_EQ (countScripts(), 15);
}
} // namespace kit_app_test
} // namespace
