#include "engine/platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
namespace single_instance_test
{
namespace
{
// A second launch whose running instance has already closed the socket learns that the hand-over
// failed; it is not killed by SIGPIPE (the death test's child keeps the default action for it).
TEST (SingleInstanceTest, SendingToAPeerThatHasGoneFailsWithoutKillingTheSender)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (
        {
            std::signal (SIGPIPE, SIG_DFL);
            int ends[2];
            if (::socketpair (AF_UNIX, SOCK_STREAM, 0, ends) != 0)
                ::_exit (3);
            ::close (ends[1]);
            const bool sent = platform::SingleInstance::sendAll (ends[0], "--from-host", 11);
            ::_exit (sent ? 2 : 0);
        },
        ::testing::ExitedWithCode (0), "");
}

TEST (SingleInstanceTest, SendingToAListeningPeerDeliversEveryByte)
{
    int ends[2];
    ASSERT_EQ (::socketpair (AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const std::string text (50000, 'a');
    EXPECT_TRUE (platform::SingleInstance::sendAll (ends[0], text.data(), text.size()));
    ::close (ends[0]);

    std::string received;
    char chunk[4096];
    for (ssize_t got; (got = ::read (ends[1], chunk, sizeof (chunk))) > 0;)
        received.append (chunk, (size_t) got);
    ::close (ends[1]);
    EXPECT_EQ (received, text);
}
} // namespace
} // namespace single_instance_test
} // namespace
