/*
 * Checks that opening a file or folder hands its full path to the desktop's opener as a single
 * argument, that a missing target opens nothing, and that tests can divert the request. The
 * fixture places a shell script under the opener's name at the front of PATH, and the cases read
 * back the text file it appends to. Requests can also go to a callback set in the process or to a
 * log file named by an environment variable.
 */
#include "engine/platform/Opener.h"
#include "engine/platform/TestHooks.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
namespace opener_test
{
using platform::Opener;
using ScopedVariable = quill::test::ScopedEnvironmentVariable;

// A folder with a stand-in for the desktop's opener first on PATH: it writes each argument
// it is given on a line of its own.
struct OpenerTest : ::testing::Test
{
    void SetUp() override
    {
        work = quill::test::TestEnvironment::getHome().getChildFile ("opener-test");
        work.deleteRecursively();
        const auto bin = work.getChildFile ("bin");
        ASSERT_TRUE (bin.createDirectory());
        opened = work.getChildFile ("opened.txt");
        const auto fake = bin.getChildFile (Opener::program);
        // The brackets show where each argument starts and ends: a path "/a b" gives the one line
        // "[/a b]", while a split one would give "[/a]" and "[b]".
        ASSERT_TRUE (fake.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" + opened.getFullPathName()
                                               + "'; done\n",
                                           false, false, "\n"));
        ASSERT_TRUE (fake.setExecutePermission (true));
        // The old PATH follows the new folder, so other programs are still found. The variable
        // sits behind a pointer because it is made here, after the folder exists, and has to last
        // through the test body.
        path = std::make_unique<ScopedVariable> ("PATH", bin.getFullPathName() + ":" + juce::String::fromUTF8 (std::getenv ("PATH")));
    }

    // The interceptor is static and would outlast the test, while the callbacks capture a test's
    // local variables. Clearing it here also covers a test that an assertion ended early.
    void TearDown() override { Opener::setInterceptorForTesting (nullptr); }

    juce::String openedText (int waitMs) const
    {
        // The fake's redirection makes the file before its line is in it: wait for the line's end.
        quill::test::pumpMessagesUntil ([this] { return opened.loadFileAsString().endsWith ("\n"); }, waitMs);
        return opened.loadFileAsString();
    }

    juce::File work, opened;
    std::unique_ptr<ScopedVariable> path;
};

TEST_F (OpenerTest, ThePathReachesTheOpenerAsOneArgumentAndIsNeverRun)
{
    // A file that would leave a mark if it were run as a program or read by a shell.
    const auto marker = work.getChildFile ("ran.txt");
    // A shell reading this name would run the touch command and create the marker. The slashes in
    // the marker's path turn the name into several nested folders, which createDirectory makes in
    // one call.
    const auto folder = work.getChildFile ("my \"stems\" $(touch " + marker.getFullPathName() + ")");
    ASSERT_TRUE (folder.createDirectory());
    const auto program = folder.getChildFile ("run me.sh");
    ASSERT_TRUE (program.replaceWithText ("#!/bin/sh\ntouch '" + marker.getFullPathName() + "'\n"));
    ASSERT_TRUE (program.setExecutePermission (true));

    for (const auto& target : { folder, program })
    {
        // The script appends, so a line left from the previous target would end the wait at once
        // and spoil the comparison.
        opened.deleteFile();
        ASSERT_TRUE (Opener::open (target));
        EXPECT_EQ (openedText (5000), "[" + target.getFullPathName() + "]\n");
    }
    EXPECT_FALSE (marker.exists());
}

TEST_F (OpenerTest, AMissingTargetOpensNothing)
{
    int calls = 0;
    Opener::setInterceptorForTesting ([&calls] (const juce::File&) { ++calls; });
    EXPECT_FALSE (Opener::open (work.getChildFile ("gone")));
    EXPECT_EQ (calls, 0);

    Opener::setInterceptorForTesting (nullptr);
    EXPECT_FALSE (Opener::open (work.getChildFile ("gone")));
    EXPECT_EQ (openedText (300), "");
}

TEST_F (OpenerTest, TestsTakeTheRequestInProcessOrThroughTheLogFile)
{
    juce::Array<juce::File> taken;
    Opener::setInterceptorForTesting ([&taken] (const juce::File& f) { taken.add (f); });
    EXPECT_TRUE (Opener::open (work));
    EXPECT_EQ (taken, juce::Array<juce::File> { work });

    Opener::setInterceptorForTesting (nullptr);
    const auto log = work.getChildFile ("open-log.txt");
    ScopedVariable variable (Opener::logVariable, log.getFullPathName());
    EXPECT_TRUE (Opener::open (work));
    // The parent of opened is work itself, so the log is expected to hold the same path twice.
    EXPECT_TRUE (Opener::open (opened.getParentDirectory()));
    // The log variable has an effect only in builds with the test hooks; in others it must be
    // ignored, and no log file appears.
    if (platform::TestHooks::builtIn())
    {
        EXPECT_EQ (log.loadFileAsString(), work.getFullPathName() + "\n" + work.getFullPathName() + "\n");
        EXPECT_EQ (openedText (300), "") << "nothing opened";
    }
    else
    {
        EXPECT_FALSE (log.exists());
    }
}
} // namespace opener_test
} // namespace
