#include "engine/platform/HostPresence.h"
#include "support/FakeHostProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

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
