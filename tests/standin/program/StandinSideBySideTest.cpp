// Two stand-in programs on one machine, each with its user and its application: with their
// default options they go by different host names, so neither application counts two hosts
// (which it takes for no host, and quits).
#include "engine/state/KitPaths.h"
#include "engine/platform/HostPresence.h"
#include "support/AppProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace
{
namespace standin_side_by_side_test
{
namespace
{
// Processes whose command line (arguments joined by blanks) holds the text, and still run.
std::vector<int> processesMentioning (const juce::String& text)
{
    std::vector<int> found;
    for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
    {
        const auto pid = entry.getFileName().getIntValue();
        if (pid <= 0 || pid == (int) ::getpid())
            continue;
        juce::MemoryBlock block;
        entry.getChildFile ("cmdline").loadFileAsData (block);
        auto* bytes = static_cast<char*> (block.getData());
        for (size_t i = 0; i < block.getSize(); ++i)
            bytes[i] = bytes[i] == 0 ? ' ' : bytes[i];
        const auto stat = entry.getChildFile ("stat").loadFileAsString();
        if (block.toString().contains (text) && ! stat.fromLastOccurrenceOf (")", false, false).trimStart().startsWithChar ('Z'))
            found.push_back (pid);
    }
    return found;
}

// One user of the machine: a home of its own with the application installed as setup mode
// does, and the stand-in program started there with its default options but port 0.
struct User
{
    explicit User (const juce::String& name)
        : home (quill::test::TestEnvironment::getHome().getChildFile (name)),
          kitRoot (home.getChildFile (KitPaths::getKitRoot().getRelativePathFrom (quill::test::TestEnvironment::getHome()))),
          output (home.getChildFile ("standin-output.txt"))
    {
        const auto app = quill::test::installAppCopyUnder (kitRoot);
        juce::ChildProcess setup;
        EXPECT_TRUE (setup.start (juce::StringArray { "env", "HOME=" + home.getFullPathName(), app.getFullPathName(), "--from-setup" }));
        EXPECT_TRUE (setup.waitForProcessToFinish (30000));
    }

    ~User()
    {
        if (standin.isRunning())
        {
            signal (SIGTERM);
            standin.waitForProcessToFinish (15000);
        }
    }

    void start()
    {
        EXPECT_TRUE (standin.start (juce::StringArray { "/bin/sh", "-c", "exec \"$0\" \"$@\" > " + output.getFullPathName().quoted ('\''),
                                                        "env", "HOME=" + home.getFullPathName(), QUILL_STANDIN_BINARY, "--port", "0",
                                                        "--kit-root", kitRoot.getFullPathName(), "--run", "NOX_Ostrolin" },
                                    0));
    }

    juce::File temp() const { return kitRoot.getChildFile ("App/temp"); }

    bool receivedPick (int id) const
    {
        return quill::test::readBytes (temp().getChildFile ("guestCommState.txt")).endsWith ("lastReceived=H" + juce::String (id));
    }

    // The name the stand-in goes by, as it printed it.
    juce::String hostName() const
    {
        return quill::test::readBytes (output).fromFirstOccurrenceOf ("host name ", false, false).upToFirstOccurrenceOf ("\n", false, false);
    }

    void signal (int number) const
    {
        for (auto pid : processesMentioning (kitRoot.getFullPathName() + " --run"))
            ::kill (pid, number);
    }

    // The application of this user: the one process run from its kit root's bundle.
    std::vector<int> applications() const { return processesMentioning (kitRoot.getChildFile ("App/Noxara.app").getFullPathName()); }

    juce::File home, kitRoot, output;
    juce::ChildProcess standin;
};
} // namespace

TEST (StandinSideBySide, TwoStandInsWithTheirApplicationsBothKeepWorking)
{
    User first ("first"), second ("second");
    first.start();
    ASSERT_TRUE (quill::test::waitFor ([&] { return first.receivedPick (1); }, 30000)) << quill::test::readBytes (first.output);
    second.start();
    ASSERT_TRUE (quill::test::waitFor ([&] { return second.receivedPick (1); }, 30000)) << quill::test::readBytes (second.output);

    // Each application finds exactly one host under the name its stand-in gave it.
    ASSERT_TRUE (first.hostName().isNotEmpty());
    EXPECT_NE (first.hostName(), second.hostName());
    for (const auto* user : { &first, &second })
    {
        EXPECT_EQ (platform::HostPresence::countProcessesNamed (user->hostName()), 1) << user->hostName();
        const auto apps = user->applications();
        ASSERT_EQ (apps.size(), 1u) << user->home.getFileName();
        juce::MemoryBlock environment;
        juce::File ("/proc/" + juce::String (apps[0]) + "/environ").loadFileAsData (environment);
        auto* bytes = static_cast<char*> (environment.getData());
        for (size_t i = 0; i < environment.getSize(); ++i)
            bytes[i] = bytes[i] == 0 ? '\n' : bytes[i];
        EXPECT_TRUE (juce::StringArray::fromLines (environment.toString()).contains ("QUILL_HOST_PROCESS_NAME=" + user->hostName()))
            << user->home.getFileName();
    }

    // A further pick in each host reaches the application that is already running: neither
    // quit in the meantime.
    const auto firstApp = first.applications(), secondApp = second.applications();
    first.signal (SIGUSR1);
    second.signal (SIGUSR1);
    ASSERT_TRUE (quill::test::waitFor ([&] { return first.receivedPick (2) && second.receivedPick (2); }, 30000));
    // The further launches hand their pick over and end; the applications stay the same.
    EXPECT_TRUE (quill::test::waitFor ([&] { return first.applications() == firstApp && second.applications() == secondApp; }, 15000));
    EXPECT_FALSE (first.temp().getChildFile ("AppState.xml").existsAsFile()) << "the first application quit";
    EXPECT_FALSE (second.temp().getChildFile ("AppState.xml").existsAsFile()) << "the second application quit";
}
} // namespace standin_side_by_side_test
} // namespace
