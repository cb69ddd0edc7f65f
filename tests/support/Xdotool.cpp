#include "support/Xdotool.h"

namespace quill::test
{
bool xdotool (const juce::StringArray& args, juce::String* output, int timeoutMs)
{
    juce::ChildProcess process;
    juce::StringArray command { "xdotool" };
    command.addArray (args);
    if (! process.start (command))
        return false;
    const auto text = process.readAllProcessOutput();
    if (output != nullptr)
        *output = text.trim();
    return process.waitForProcessToFinish (timeoutMs) && process.getExitCode() == 0;
}
} // namespace quill::test
