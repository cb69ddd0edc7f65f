#include "support/StandinLaunch.h"

#include "engine/state/KitPaths.h"
#include "engine/platform/SingleInstance.h"
#include "support/AppProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace quill::test
{
namespace
{
// The process name the stand-in takes as the host's, unique to this test process.
juce::String standinHostName()
{
    return "qs" + juce::String::toHexString ((int) ::getpid());
}

// An application told to quit writes its state and then still closes its host link before it
// lets go of the single-instance lock. Started in that window, the next launch (setup mode
// included) would hand its command line to the instance on its way out and end, so nothing
// would open: wait for the lock as a later launch would take it.
void waitForEarlierInstanceToEnd()
{
    EXPECT_TRUE (waitForApplicationToEnd()) << "an earlier application under this kit root is still running";
}
} // namespace

juce::File startStandinRunning (juce::ChildProcess& standin, const juce::String& plugin,
                                const juce::StringArray& extraArguments, const std::function<void()>& prepare,
                                const juce::File& output)
{
    waitForEarlierInstanceToEnd();
    const auto app = installAppCopy();
    EXPECT_TRUE (runProgram (app, { "--from-setup" }).finished);
    const auto temp = KitPaths::getTempDirectory();
    temp.deleteRecursively();
    temp.createDirectory();

    if (prepare)
        prepare();

    const auto hostName = standinHostName();
    juce::StringArray command { QUILL_STANDIN_BINARY, "--port", "0", "--kit-root", KitPaths::getKitRoot().getFullPathName(),
                                "--host-name", hostName, "--run", plugin };
    command.addArray (extraArguments);
    if (output != juce::File())
    {
        // The shell becomes the stand-in, so the process is still this test's child.
        command.insert (0, "exec \"$0\" \"$@\" > " + output.getFullPathName().quoted ('\''));
        command.insert (0, "-c");
        command.insert (0, "/bin/sh");
    }
    EXPECT_TRUE (standin.start (command, 0));
    return temp;
}

bool signalStandin (int signal)
{
    for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
    {
        const auto pid = entry.getFileName().getIntValue();
        if (pid <= 0 || entry.getChildFile ("comm").loadFileAsString().trim() != standinHostName())
            continue;
        // "pid (name) state ppid ...": the name holds no blank here.
        const auto fields = juce::StringArray::fromTokens (entry.getChildFile ("stat").loadFileAsString(), " ", "");
        if (fields.size() > 3 && fields[3].getIntValue() == (int) ::getpid())
            return ::kill (pid, signal) == 0;
    }
    return false;
}

bool receivedMenuPick (const juce::File& temp, const juce::String& code)
{
    const auto guestState = temp.getChildFile ("guestCommState.txt");
    return waitFor ([&] { return readBytes (guestState).endsWith ("lastReceived=H1"); }, 30000)
           && readBytes (temp.getChildFile ("hostOutbox.txt")) == "H1:" + code + ".USER_TRIGGER|\n";
}
} // namespace quill::test
