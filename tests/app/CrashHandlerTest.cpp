/*
 * Makes the installed program crash on demand and checks the log it leaves, the alert it raises
 * and its exit code. An environment variable picks the kind of crash, a second names the file
 * where the alert is recorded instead of being answered by a user, and a third supplies the
 * answer. A script placed first on PATH takes the place of the file manager, so a folder being
 * revealed shows up as a file on disk. The last test starts the alert process directly, with no
 * crash before it.
 */
#include "engine/state/AppInfo.h"
#include "engine/kit/CrashHandler.h"
#include "engine/state/KitPaths.h"
#include "engine/platform/DialogService.h"
#include "support/AppProcess.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
namespace app_crash_handler_test
{
namespace
{
using platform::DialogService;

// Sets an environment variable for the child processes started while it lives.
using ScopedVariable = quill::test::ScopedEnvironmentVariable;

// Spelled out in full so that a change of wording or address shows as a failure; the last test
// builds its expectation from AppInfo instead.
const juce::String expectedInformativeText =
    "To help us resolve this issue as quickly as possible, please click the Open Log File Location button and "
    "send the log (nox_crash_log.txt) to support@quillmere.org.\n\nThanks for your help!";

// The installed program, a file manager stand-in that notes what it was asked to open, and
// the file where the alert process records its box.
class CrashHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = quill::test::installAppCopy();
        ASSERT_TRUE (app.existsAsFile());

        const auto work = quill::test::TestEnvironment::getHome().getChildFile ("crash-test");
        // What an earlier test recorded would otherwise count as this test's, since the file
        // manager script appends and its file's mere existence is the signal.
        work.deleteRecursively();
        const auto bin = work.getChildFile ("bin");
        ASSERT_TRUE (bin.createDirectory());
        opened = work.getChildFile ("opened.txt");
        dialogLog = work.getChildFile ("dialogs.txt");
        const auto fileManager = bin.getChildFile ("xdg-open");
        // The script writes each argument on a line of its own. The line ending is given because
        // JUCE writes CRLF by default, and a carriage return after /bin/sh would become part of
        // the interpreter's name and keep the script from starting.
        ASSERT_TRUE (fileManager.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + opened.getFullPathName() + "'\n",
                                                 false, false, "\n"));
        ASSERT_TRUE (fileManager.setExecutePermission (true));
        // The script's folder goes in front of the existing PATH, so xdg-open resolves to it while
        // other commands are still found. It is held in a member because it must outlast SetUp and
        // cover the whole test.
        path = std::make_unique<ScopedVariable> ("PATH", bin.getFullPathName() + ":" + juce::String::fromUTF8 (std::getenv ("PATH")));
    }

    // The three variables last only for this call, so a later plain run of the program is not told
    // to crash. An empty answer stands for a box that gets no scripted reply.
    quill::test::AppRun runCrash (const char* kind, const char* answer)
    {
        ScopedVariable crash (CrashHandler::testCrashVariable, kind);
        ScopedVariable log (DialogService::logVariable, dialogLog.getFullPathName());
        ScopedVariable answers (DialogService::answersVariable, answer);
        return quill::test::runProgram (app, {});
    }

    // The alert boxes the alert processes recorded.
    juce::Array<juce::var> alertRequests() const { return quill::test::readDialogRequests (dialogLog); }

    // The file manager is started by a process that does not wait for it.
    bool fileManagerOpened (int waitMs) const
    {
        // Returns as soon as the file appears, so only a negative result costs the full wait. That
        // is why the checks that expect nothing use 500 ms and those that expect a reveal allow
        // 5000.
        return quill::test::pumpMessagesUntil ([this] { return opened.existsAsFile(); }, waitMs);
    }

    static juce::File logFile() { return KitPaths::getKitRoot().getChildFile ("App/log/nox_crash_log.txt"); }

    juce::File app, opened, dialogLog;
    std::unique_ptr<ScopedVariable> path;
};

TEST_F (CrashHandlerTest, AFaultWritesTheLogAsksThroughTheAlertAndEndsWithExitCodeOne)
{
    struct Case
    {
        const char* kind;
        const char* answer;
        const char* signalLine;
        bool reveals;
    };
    const Case cases[] {
        { "abort", "cancel", "signal: 6 (Aborted)", false },
        { "segv", "yes", "signal: 11 (Segmentation fault)", true },
        // The main thread is blocked waiting for the thread that crashes.
        { "thread-segv", "", "signal: 11 (Segmentation fault)", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        // Removes the whole log folder, not just the file, so each run has to create the folder
        // before it can write the log.
        logFile().getParentDirectory().deleteRecursively();
        dialogLog.deleteFile();
        opened.deleteFile();

        const auto run = runCrash (c.kind, c.answer);
        ASSERT_TRUE (run.finished) << run.output;
        // An exit code of 1 means the program ended itself after handling the fault, rather than
        // being killed by the signal.
        EXPECT_EQ (run.exitCode, 1) << run.output;

        const auto log = quill::test::readBytes (logFile());
        EXPECT_TRUE (log.endsWith ("\r\n"));
        // Once the CRLF pairs are gone, any CR or LF left over was a lone one. For example, "a",
        // CRLF, "b", LF becomes "ab", LF and fails.
        EXPECT_FALSE (log.replace ("\r\n", "").containsAnyOf ("\r\n")) << "every line ends in CRLF";
        // Without trimEnd the closing line break would yield an empty last line, which would fail
        // the search for an address below.
        const auto lines = juce::StringArray::fromLines (log.trimEnd());
        // Three heading lines and at least one stack line. This stops the test before the fixed
        // indexes below are used on a shorter log.
        ASSERT_GE (lines.size(), 4) << log;
        EXPECT_EQ (lines[0], "NOX crash log");
        EXPECT_EQ (lines[1], c.signalLine);
        EXPECT_EQ (lines[2], "--- stack ---");
        // The headings take three lines, so a log of 103 lines is the longest that passes.
        EXPECT_LE (lines.size() - 3, 100);
        for (int i = 3; i < lines.size(); ++i)
            EXPECT_TRUE (lines[i].contains ("0x")) << lines[i];

        const auto requests = alertRequests();
        ASSERT_EQ (requests.size(), 1) << "one alert process";
        EXPECT_EQ (requests[0]["kind"].toString(), "crash");
        EXPECT_EQ (requests[0]["title"].toString(), "Oops! NOX encountered an error and needs to close.");
        EXPECT_EQ (requests[0]["message"].toString(), expectedInformativeText);
        ASSERT_EQ (requests[0]["buttons"].size(), 2);
        EXPECT_EQ (requests[0]["buttons"][0].toString(), "Open Log File Location");
        EXPECT_EQ (requests[0]["buttons"][1].toString(), "Close");

        if (c.reveals)
        {
            ASSERT_TRUE (fileManagerOpened (5000));
            // The folder is opened, not the log itself; trim removes the newline the script adds.
            EXPECT_EQ (quill::test::readBytes (opened).trim(), logFile().getParentDirectory().getFullPathName());
        }
        else
        {
            EXPECT_FALSE (fileManagerOpened (500));
        }
    }
}

TEST_F (CrashHandlerTest, ASecondCrashReplacesTheFirstLog)
{
    ASSERT_EQ (runCrash ("segv", "").exitCode, 1);
    ASSERT_TRUE (quill::test::readBytes (logFile()).contains ("signal: 11"));

    ASSERT_EQ (runCrash ("abort", "").exitCode, 1);
    const auto log = quill::test::readBytes (logFile());
    EXPECT_TRUE (log.startsWith ("NOX crash log\r\nsignal: 6 (Aborted)\r\n"));
    EXPECT_FALSE (log.contains ("signal: 11"));
    // The first and last positions of the heading agree only if it occurs once, so the log was
    // replaced rather than added to.
    EXPECT_EQ (log.indexOf ("NOX crash log"), log.lastIndexOf ("NOX crash log"));
}

TEST_F (CrashHandlerTest, TheAlertProcessStartsNoApplicationAndFallsBackToTheSupportAddress)
{
    ScopedVariable log (DialogService::logVariable, dialogLog.getFullPathName());
    // Answering "yes" makes the later check meaningful: the reveal button is chosen, and still
    // nothing opens because no log path was given.
    ScopedVariable answers (DialogService::answersVariable, "yes");

    // Without a log path there is nothing to reveal; without an address the application's own is named.
    const auto run = quill::test::runProgram (app, { CrashHandler::alertSwitch, "", "" });
    ASSERT_TRUE (run.finished);
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_FALSE (run.output.contains ("Initializing CrashHandler")) << "no kernel was built";
    EXPECT_FALSE (KitPaths::getTempDirectory().exists()) << "no state read or written";

    const auto requests = alertRequests();
    ASSERT_EQ (requests.size(), 1);
    EXPECT_TRUE (requests[0]["message"].toString().contains ("send the log (nox_crash_log.txt) to " + AppInfo().getSupportEmail() + "."));
    EXPECT_FALSE (fileManagerOpened (500));

    // A given address is named as it is.
    dialogLog.deleteFile();
    // This run does pass a log path while the answer is still "yes", so it has to come after the
    // check that nothing was opened. Deleting the dialog log first makes entry 0 belong to this
    // run.
    ASSERT_EQ (quill::test::runProgram (app, { CrashHandler::alertSwitch, logFile().getFullPathName(), "help@example.org" }).exitCode, 1);
    EXPECT_TRUE (alertRequests()[0]["message"].toString().contains ("to help@example.org.\n\nThanks"));
}
} // namespace
} // namespace app_crash_handler_test
} // namespace
