#include "engine/KitPaths.h"
#include "support/AppProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
// Installs the application as setup mode does, empties its temporary folder and starts the
// stand-in program, which runs the plug-in's menu entry; the application then receives it.
juce::File startStandinRunning (juce::ChildProcess& standin, const char* plugin, const juce::StringArray& extraArguments = {})
{
    const auto app = quill::test::installAppCopy();
    EXPECT_TRUE (quill::test::runProgram (app, { "--from-setup" }).finished);
    const auto temp = KitPaths::getTempDirectory();
    temp.deleteRecursively();
    temp.createDirectory();

    const auto hostName = "qs" + juce::String::toHexString ((int) ::getpid());
    juce::StringArray command { QUILL_STANDIN_BINARY, "--port", "0", "--kit-root", KitPaths::getKitRoot().getFullPathName(),
                                "--host-name", hostName, "--run", plugin };
    command.addArray (extraArguments);
    EXPECT_TRUE (standin.start (command, 0));
    return temp;
}

bool receivedTrigger (const juce::File& temp, const juce::String& code)
{
    const auto guestState = temp.getChildFile ("guestCommState.txt");
    return quill::test::waitFor ([&] { return quill::test::readBytes (guestState).endsWith ("lastReceived=H1"); }, 15000)
           && quill::test::readBytes (temp.getChildFile ("hostOutbox.txt")) == "H1:" + code + ".USER_TRIGGER|\n";
}
} // namespace

// The stand-in host's own program and the application's own binary: a menu pick in the
// host runs the tool's script, which launches the application, which opens the tool; when
// the host quits, so does the application.
TEST (StandinProgramTest, TheStandInProgramOpensAToolInTheApplication)
{
    juce::ChildProcess standin;
    const auto temp = startStandinRunning (standin, "NOX_Ostrolin");
    EXPECT_TRUE (receivedTrigger (temp, "OTQ"));

    standin.kill();
    EXPECT_TRUE (quill::test::waitFor ([&] { return temp.getChildFile ("AppState.xml").existsAsFile(); }, 5000));
    EXPECT_TRUE (quill::test::waitFor ([&] { return temp.getChildFile ("Ostrolin/state.xml").existsAsFile(); }, 5000));
}

// The cello chord tool's menu entry, with a described score open in the host.
TEST (StandinProgramTest, TheCelloToolOpensBesideADescribedScore)
{
    juce::ChildProcess standin;
    const auto sample = juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/string-quartet.json");
    const auto temp = startStandinRunning (standin, "NOX_Marnet", { "--score", sample.getFullPathName() });
    EXPECT_TRUE (receivedTrigger (temp, "MRQ"));
    standin.kill();
}
