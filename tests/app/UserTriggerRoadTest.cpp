#include "engine/state/EngineInstall.h"
#include "engine/state/KitPaths.h"
#include "standin/host/StandinHost.h"
#include "support/AppProcess.h"
#include "support/FakeHostProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace user_trigger_road_test
{
// The host's menu entry runs a tool script, whose "Run" asks the engine script to write the
// host message and launch the application; the application (started, then reached again
// as the running instance) reads the outbox and opens the tool.
TEST (UserTriggerRoadTest, ToolScriptsOpenTheirToolsInTheRealApplication)
{
    quill::test::FakeHostProcesses hostProcess;
    ASSERT_TRUE (hostProcess.startOne());

    const auto app = quill::test::installAppCopy();
    ASSERT_TRUE (quill::test::runProgram (app, { "--from-setup" }).finished);
    KitPaths::getTempDirectory().deleteRecursively();
    KitPaths::getTempDirectory().createDirectory();

    standin::StandinHost host ({ KitPaths::getKitRoot(), 20240800, true });
    for (const auto& problem : host.loadPlugins())
        ADD_FAILURE() << problem.toString();
    const auto& menu = host.getRecords().menuEntries;
    EXPECT_TRUE (std::any_of (menu.begin(), menu.end(), [] (const auto& entry) {
        return entry.plugin == "NOX_Ostrolin" && entry.text == "Ostrolin 2026.04.20" && entry.method == "Run";
    }));

    const auto guestState = KitPaths::getTempDirectory().getChildFile ("guestCommState.txt");
    auto run = host.call ("NOX_Ostrolin", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    EXPECT_TRUE (quill::test::waitFor ([&] { return quill::test::readBytes (guestState).endsWith ("lastReceived=H1"); }, 10000));

    // The key modulation tool opens over a passage only.
    juce::String error;
    ASSERT_TRUE (host.openScoreFile (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/serenade-in-a.json"), error))
        << error;
    run = host.call ("NOX_Drumlish", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    EXPECT_TRUE (quill::test::waitFor ([&] { return quill::test::readBytes (guestState).endsWith ("lastReceived=H2"); }, 10000));
    EXPECT_EQ (host.getRecords().launches.size(), 2u);

    // The host goes away: the application quits, and the two tools it opened save their state.
    // The files are written one after the other on the way out: they are looked at once the
    // application has ended.
    hostProcess.stopAll();
    ASSERT_TRUE (quill::test::waitForApplicationToEnd());
    const auto temp = KitPaths::getTempDirectory();
    for (const auto* name : { "AppState.xml", "Drumlish/state.xml", "Ostrolin/state.xml" })
        EXPECT_TRUE (temp.getChildFile (name).existsAsFile()) << name;
}
} // namespace user_trigger_road_test
} // namespace
