#include "support/StandinLaunch.h"

#include "engine/KitPaths.h"
#include "support/AppProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace quill::test
{
juce::File startStandinRunning (juce::ChildProcess& standin, const juce::String& plugin,
                                const juce::StringArray& extraArguments)
{
    const auto app = installAppCopy();
    EXPECT_TRUE (runProgram (app, { "--from-setup" }).finished);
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

bool receivedMenuPick (const juce::File& temp, const juce::String& code)
{
    const auto guestState = temp.getChildFile ("guestCommState.txt");
    return waitFor ([&] { return readBytes (guestState).endsWith ("lastReceived=H1"); }, 15000)
           && readBytes (temp.getChildFile ("hostOutbox.txt")) == "H1:" + code + ".USER_TRIGGER|\n";
}
} // namespace quill::test
