/*
 * Checks the rule that the host counts as running when exactly one living process carries its
 * name. Fake host processes are really started and stopped, and each step builds on those left by
 * the step before. A forked child that has ended but was not collected plays the part of a zombie,
 * which must not be counted.
 */
#include "engine/platform/HostPresence.h"
#include "support/AppProcess.h"
#include "support/FakeHostProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace host_presence_test
{
TEST (HostPresenceTest, ExactlyOneHostProcessCountsAsRunning)
{
    quill::test::FakeHostProcesses hosts;
    EXPECT_EQ (platform::HostPresence::getHostProcessName (platform::HostPresence::Generation::current), hosts.getName());
    EXPECT_FALSE (platform::masterIsAlive());

    ASSERT_TRUE (hosts.startOne());
    EXPECT_TRUE (platform::masterIsAlive());
    EXPECT_FALSE (platform::masterIsAliveSibelius75()) << "the older host has its own name";

    ASSERT_TRUE (hosts.startOne());
    EXPECT_EQ (platform::HostPresence::countProcessesNamed (hosts.getName()), 2);
    EXPECT_FALSE (platform::masterIsAlive()) << "two host processes do not count as a running host";

    hosts.stopAll();
    ASSERT_TRUE (hosts.startOne());
    EXPECT_TRUE (platform::masterIsAlive()) << "killed hosts no longer count";
}

// A process that has ended but is not reaped keeps its name and has an empty command line.
TEST (HostPresenceTest, UnreapedProcessWithTheHostsNameAndNoCommandLineIsNotRunning)
{
    quill::test::FakeHostProcesses hosts;
    const auto name = hosts.getName();

    const pid_t child = ::fork();
    ASSERT_GE (child, 0);
    // The child takes the host's name and leaves through _exit, so it runs none of the test
    // program's exit handlers.
    if (child == 0)
    {
        ::prctl (PR_SET_NAME, name.toRawUTF8());
        ::_exit (0);
    }

    const auto stat = juce::File ("/proc/" + juce::String (child) + "/stat");
    // The state letter follows the name, which stands in brackets and may hold brackets or spaces
    // itself. Searching from the last ")" copes with that: "12 (a) b) Z 1" leaves "Z 1" after
    // trimming.
    ASSERT_TRUE (quill::test::waitFor ([&] { return stat.loadFileAsString().fromLastOccurrenceOf (")", false, false).trimStart().startsWithChar ('Z'); },
                                       30000))
        << "the child has ended";

    EXPECT_EQ (juce::File ("/proc/" + juce::String (child) + "/cmdline").getSize(), 0);
    EXPECT_EQ (platform::HostPresence::countProcessesNamed (name), 0);

    ASSERT_TRUE (hosts.startOne());
    EXPECT_EQ (platform::HostPresence::countProcessesNamed (name), 1) << "the living one still counts";

    // Collected last, because waitpid removes the zombie that the checks above depend on.
    int status = 0;
    ::waitpid (child, &status, 0);
}
} // namespace host_presence_test
} // namespace
