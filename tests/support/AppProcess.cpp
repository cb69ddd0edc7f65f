/*
 * Installs a copy of a built application under a kit root, runs programs as child processes, and
 * watches from outside for their end and their crash logs. The file that installAppCopyUnder
 * returns is what runProgram takes as its executable. Since the application lives in another
 * process, the waits poll what it leaves behind, such as its single-instance lock.
 */
#include "support/AppProcess.h"

#include "engine/state/KitPaths.h"
#include "engine/platform/SingleInstance.h"

namespace quill::test
{
juce::File installAppCopy()
{
    return installAppCopyUnder (KitPaths::getKitRoot());
}

juce::File testBinary()
{
    return juce::File (QUILL_APP_BINARY);
}

juce::File withoutTestHooksBinary()
{
    return juce::File (QUILL_APP_WITHOUT_TEST_HOOKS_BINARY);
}

juce::File installAppCopyUnder (const juce::File& kitRoot, const juce::File& binary)
{
    const auto target = kitRoot.getChildFile ("App/Noxara.app/Contents/MacOs/Noxara");
    target.getParentDirectory().createDirectory();
    // A copy, not a link: the application finds its bundle from its own resolved path.
    if (! binary.copyFileTo (target))
        return {};
    target.setExecutePermission (true);
    return target;
}

AppRun runProgram (const juce::File& executable, const juce::StringArray& args, int timeoutMs)
{
    juce::StringArray command;
    command.add (executable.getFullPathName());
    command.addArray (args);

    // A program that cannot start comes back with these defaults: not finished, exit code -1, no
    // output.
    AppRun run;
    juce::ChildProcess process;
    if (! process.start (command))
        return run;

    // The output is drained before the wait, so a child that writes much does not hang on a full
    // pipe.
    run.output = process.readAllProcessOutput();
    run.finished = process.waitForProcessToFinish (timeoutMs);
    if (! run.finished)
        process.kill();
    else
        run.exitCode = (int) process.getExitCode();
    return run;
}
bool waitFor (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        // The condition gets one more look after the deadline, so a change during the last sleep
        // still counts.
        if (juce::Time::getMillisecondCounter() > end)
            return condition();
        juce::Thread::sleep (20);
    }
    return true;
}

bool waitForApplicationToEnd (int timeoutMs)
{
    // Each poll makes its own temporary SingleInstance, gone before the next try.
    return waitFor ([] { return platform::SingleInstance (KitPaths::getKitRoot()).becomePrimary(); }, timeoutMs);
}

juce::String crashLogsUnderKitRoot()
{
    juce::String text;
    for (const auto& f : KitPaths::getKitRoot().getChildFile ("App").findChildFiles (juce::File::findFiles, true))
        if (f.getSize() < 100000 && f.loadFileAsString().startsWith ("NOX crash log"))
            text << f.getFullPathName() << ":\n" << f.loadFileAsString() << "\n";
    return text;
}
} // namespace quill::test
