#include "engine/kit/CrashHandler.h"
#include "engine/platform/DialogService.h"
#include "support/AppProcess.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
namespace engine_crash_handler_test
{
namespace
{
// Calls itself `depth` times before it takes the stack, so the stack is deeper than that.
__attribute__ ((noinline)) juce::String stackAtDepth (int depth)
{
    if (depth > 0)
    {
        auto trace = stackAtDepth (depth - 1);
        asm volatile ("" ::: "memory"); // keeps the call from becoming a jump
        return trace;
    }
    return CrashHandler::getStackTrace();
}
} // namespace

TEST (CrashHandlerTest, TheStackTraceIsOneCrlfLineAFrameInnermostFirstAtMostAHundred)
{
    struct Case
    {
        int depth;
        bool capped;
    };
    for (const auto c : { Case { 3, false }, Case { 150, true } })
    {
        SCOPED_TRACE (c.depth);
        const auto trace = stackAtDepth (c.depth);
        EXPECT_TRUE (trace.endsWith ("\r\n"));
        EXPECT_FALSE (trace.replace ("\r\n", "").containsAnyOf ("\r\n")) << "every line ends in CRLF";

        const auto lines = juce::StringArray::fromLines (trace.trimEnd());
        if (c.capped)
            EXPECT_EQ (lines.size(), 100);
        else
            EXPECT_GT (lines.size(), c.depth);
        for (const auto& line : lines)
            EXPECT_TRUE (line.contains ("[0x")) << line;
        // The innermost frame is the capture itself, inside this program.
        EXPECT_TRUE (lines[0].contains ("engine_kit_tests")) << lines[0];
    }
}

namespace
{
// The frames are described even when no file can be opened any more (no memory file to pass
// the descriptions through).
TEST (CrashHandlerTest, TheStackTraceNeedsNoFreeFileHandle)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    const auto traceWithoutFreeHandles = []
    {
        (void) CrashHandler::getStackTrace(); // loads the unwinder while files can still be opened
        const int lowestFree = ::dup (0);
        ::close (lowestFree);
        rlimit limit {};
        limit.rlim_cur = limit.rlim_max = (rlim_t) lowestFree;
        if (::setrlimit (RLIMIT_NOFILE, &limit) != 0 || ::dup (0) >= 0)
            ::_exit (3);

        const auto lines = juce::StringArray::fromLines (stackAtDepth (2).trimEnd());
        const bool described = lines.size() > 2 && lines[0].contains ("[0x");
        ::_exit (described ? 0 : 2);
    };
    EXPECT_EXIT (traceWithoutFreeHandles(), ::testing::ExitedWithCode (0), "");
}

// The alert is shown however the log fared: written, refused by the file system, or with a
// path longer than any the system accepts.
TEST (CrashHandlerTest, TheAlertIsShownWhateverHappenedToTheLog)
{
    // Forked, not started again: the child must use the very paths this test made.
    GTEST_FLAG_SET (death_test_style, "fast");
    const auto work = quill::test::TestEnvironment::getHome().getChildFile ("crash-handler");
    work.deleteRecursively();
    ASSERT_TRUE (work.createDirectory());
    const auto blocker = work.getChildFile ("not-a-folder");
    ASSERT_TRUE (blocker.replaceWithText ("x"));

    juce::String longPath = work.getFullPathName();
    while (longPath.length() < 5000)
        longPath << "/a-folder-name-that-makes-the-path-long";

    struct Case
    {
        const char* name;
        juce::File log;
        bool written;
    };
    const Case cases[] {
        { "writable", work.getChildFile ("log/nox_crash_log.txt"), true },
        { "folder is a file", blocker.getChildFile ("log/nox_crash_log.txt"), false },
        { "path too long", juce::File (longPath + "/log/nox_crash_log.txt"), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto dialogLog = work.getChildFile ("dialogs.txt");
        dialogLog.deleteFile();
        {
            const quill::test::ScopedEnvironmentVariable log (platform::DialogService::logVariable, dialogLog.getFullPathName());
            const quill::test::ScopedEnvironmentVariable noDisplay ("DISPLAY", std::nullopt);
            EXPECT_EXIT (
                {
                    CrashHandler::prepare (c.log, quill::test::testBinary(), "help@example.org");
                    CrashHandler::macSignalHandler (SIGSEGV);
                },
                ::testing::ExitedWithCode (1), "");
        }

        EXPECT_EQ (c.log.existsAsFile(), c.written);
        if (c.written)
        {
            EXPECT_TRUE (quill::test::readBytes (c.log).startsWith ("NOX crash log\r\nsignal: 11"));
        }

        const auto alerts = quill::test::readDialogRequests (dialogLog);
        ASSERT_EQ (alerts.size(), 1);
        EXPECT_EQ (alerts[0]["kind"].toString(), "crash");
        EXPECT_TRUE (alerts[0]["message"].toString().contains ("to help@example.org."));
    }
}
} // namespace
} // namespace engine_crash_handler_test
} // namespace
