/*
 * Runs command-line programs for tests and turns every failure into a "failed: " text.
 */
#include "support/SoundFileTools.h"

namespace quill::test
{
juce::String runForOutput (const juce::StringArray& args)
{
    juce::ChildProcess process;
    if (! process.start (args, juce::ChildProcess::wantStdOut))
        return "failed: " + args[0] + " did not start";
    const auto output = process.readAllProcessOutput();
    // Reading first drains the pipe until the program closes it; only then can the exit code be
    // checked.
    return process.waitForProcessToFinish (30000) && process.getExitCode() == 0 ? output.trim() : "failed: " + output;
}

juce::String soxInfo (const juce::File& file, const char* option)
{
    return runForOutput ({ "soxi", option, file.getFullPathName() });
}
} // namespace quill::test
