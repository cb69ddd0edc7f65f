#include "engine/kit/CrashHandler.h"
#include "engine/state/KitPaths.h"
#include "engine/platform/DialogService.h"
#include "support/AppProcess.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace test_hooks_test
{
namespace
{
using platform::DialogService;
using ScopedVariable = quill::test::ScopedEnvironmentVariable;

// Whoever can set an environment variable must not be able to crash the installed program or
// make it append its dialog texts to a file of their choice; the tests' own build obeys both.
TEST (TestHooksTest, OnlyTheTestBuildObeysTheTestVariables)
{
    struct Case
    {
        const char* name;
        juce::File binary;
        bool obeys;
    };
    const Case cases[] {
        { "test build", quill::test::testBinary(), true },
        { "installed build", quill::test::withoutTestHooksBinary(), false },
    };

    const auto work = quill::test::TestEnvironment::getHome().getChildFile ("test-hooks");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        work.deleteRecursively();
        ASSERT_TRUE (work.createDirectory());
        KitPaths::getKitRoot().deleteRecursively();
        const auto app = quill::test::installAppCopyUnder (KitPaths::getKitRoot(), c.binary);
        ASSERT_TRUE (app.existsAsFile());
        const auto dialogLog = work.getChildFile ("dialogs.txt");
        const auto crashLog = KitPaths::getKitRoot().getChildFile ("App/log/nox_crash_log.txt");

        // The crash is asked for in one run, the dialog log in another, so that each shows alone.
        const auto crashed = [&]
        {
            ScopedVariable crash (CrashHandler::testCrashVariable, "segv");
            ScopedVariable noDisplay ("DISPLAY", std::nullopt);
            return quill::test::runProgram (app, {});
        }();
        ASSERT_TRUE (crashed.finished) << crashed.output;
        EXPECT_EQ (crashed.exitCode, c.obeys ? 1 : 0) << crashed.output;
        EXPECT_EQ (crashLog.existsAsFile(), c.obeys);

        const auto welcomed = [&]
        {
            ScopedVariable log (DialogService::logVariable, dialogLog.getFullPathName());
            ScopedVariable noDisplay ("DISPLAY", std::nullopt);
            return quill::test::runProgram (app, {});
        }();
        ASSERT_TRUE (welcomed.finished) << welcomed.output;
        EXPECT_EQ (welcomed.exitCode, 0) << welcomed.output;
        EXPECT_EQ (dialogLog.existsAsFile(), c.obeys);
        // Without the hook the welcome text goes where it goes without a display.
        EXPECT_EQ (welcomed.output.contains ("Sibelius is not running."), ! c.obeys) << welcomed.output;
    }
}
} // namespace
} // namespace test_hooks_test
} // namespace
