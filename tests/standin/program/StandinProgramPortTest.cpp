#include "engine/state/KitPaths.h"
#include "support/AppProcess.h"
#include "support/NoxaraStandin.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
namespace standin_program_port_test
{
namespace
{
// Runs the stand-in program with the main tool's scripts installed and an application that
// only writes down the host port it was given; returns that and the port the program listens
// on (empty texts when it did not happen).
struct HandOver
{
    juce::String listening, handedOver, errors;
};

HandOver runStandin (juce::StringArray extraArguments)
{
    quill::test::NoxaraStandin::installScripts();
    const auto bundle = KitPaths::getKitRoot().getChildFile ("App/Noxara.app");

    const auto seen = KitPaths::getTempDirectory().getChildFile ("seen-port.txt");
    seen.deleteFile();
    const auto app = bundle.getChildFile ("Contents/MacOs/Noxara");
    app.getParentDirectory().createDirectory();
    // Written aside and renamed, so the test never reads a file the shell has created but not yet filled.
    const auto partial = seen.getSiblingFile ("seen-port.partial");
    app.replaceWithText ("#!/bin/sh\nprintf '%s' \"$QUILL_HOST_PORT\" > '" + partial.getFullPathName() + "' && mv '"
                             + partial.getFullPathName() + "' '" + seen.getFullPathName() + "'\n",
                         false, false, "\n");
    app.setExecutePermission (true);

    juce::StringArray command { QUILL_STANDIN_BINARY, "--kit-root", KitPaths::getKitRoot().getFullPathName(), "--host-name",
                                "qp" + juce::String::toHexString ((int) ::getpid()) };
    command.addArray (extraArguments);
    juce::ChildProcess standin;
    HandOver result;
    if (! standin.start (command))
        return result;
    quill::test::waitFor ([&] { return seen.existsAsFile() || ! standin.isRunning(); }, 30000);
    result.handedOver = seen.loadFileAsString();
    standin.kill();
    const auto output = standin.readAllProcessOutput();
    result.listening = output.fromFirstOccurrenceOf ("listening on 127.0.0.1:", false, false).upToFirstOccurrenceOf ("\n", false, false);
    result.errors = output;
    return result;
}
} // namespace

// The applications the stand-in starts learn the port it really listens on.
TEST (StandinProgramPort, LaunchedApplicationsGetThePortTheStandInListensOn)
{
    const auto run = runStandin ({ "--port", "0", "--run", "NOX_Noxara" });
    EXPECT_TRUE (run.listening.isNotEmpty()) << run.errors;
    EXPECT_NE (run.listening, "1898");
    EXPECT_EQ (run.handedOver, run.listening) << run.errors;
}

// A refused score description ends the program with the file and the member at fault.
TEST (StandinProgramPort, ARefusedDescriptionEndsTheProgram)
{
    const auto broken = KitPaths::getTempDirectory().getChildFile ("broken-score.json");
    KitPaths::getTempDirectory().createDirectory();
    broken.replaceWithText (R"({"bars": [{"meter": "5/0"}]})");
    juce::ChildProcess standin;
    ASSERT_TRUE (standin.start (juce::StringArray { QUILL_STANDIN_BINARY, "--port", "0", "--kit-root",
                                                    KitPaths::getKitRoot().getFullPathName(), "--host-name",
                                                    "qp" + juce::String::toHexString ((int) ::getpid()), "--score",
                                                    broken.getFullPathName() }));
    const auto output = standin.readAllProcessOutput();
    EXPECT_TRUE (standin.waitForProcessToFinish (10000));
    EXPECT_EQ (standin.getExitCode(), 1u);
    EXPECT_TRUE (output.contains ("broken-score.json: bars[0].meter")) << output;
}
} // namespace standin_program_port_test
} // namespace
