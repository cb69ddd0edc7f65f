#include "engine/KitPaths.h"
#include "support/AppProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

// The stand-in host's own program and the application's own binary: a menu pick in the
// host runs the tool's script, which launches the application, which opens the tool; when
// the host quits, so does the application.
TEST (StandinProgramTest, TheStandInProgramOpensAToolInTheApplication)
{
    const auto app = quill::test::installAppCopy();
    ASSERT_TRUE (quill::test::runProgram (app, { "--from-setup" }).finished);
    const auto temp = KitPaths::getTempDirectory();
    temp.deleteRecursively();
    temp.createDirectory();

    const auto hostName = "qs" + juce::String::toHexString ((int) ::getpid());
    juce::ChildProcess standin;
    ASSERT_TRUE (standin.start (juce::StringArray { QUILL_STANDIN_BINARY, "--port", "0", "--kit-root",
                                                    KitPaths::getKitRoot().getFullPathName(), "--host-name", hostName,
                                                    "--run", "NOX_Ostrolin" }, 0));

    const auto guestState = temp.getChildFile ("guestCommState.txt");
    EXPECT_TRUE (quill::test::waitFor ([&] { return quill::test::readBytes (guestState).endsWith ("lastReceived=H1"); }, 15000));
    EXPECT_EQ (quill::test::readBytes (temp.getChildFile ("hostOutbox.txt")), "H1:OTQ.USER_TRIGGER|\n");

    standin.kill();
    EXPECT_TRUE (quill::test::waitFor ([&] { return temp.getChildFile ("AppState.xml").existsAsFile(); }, 5000));
    EXPECT_TRUE (quill::test::waitFor ([&] { return temp.getChildFile ("Ostrolin/state.xml").existsAsFile(); }, 5000));
}
