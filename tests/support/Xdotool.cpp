/*
 * Runs the xdotool program as a child process and turns its printed text into values. The window
 * search and the geometry query both go through the one function that starts it, and both return
 * an empty result when the run fails. An id found by the search can be passed to the geometry
 * query.
 */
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
    // Reading to the end before waiting keeps the child from stalling on a full pipe.
    const auto text = process.readAllProcessOutput();
    if (output != nullptr)
        *output = text.trim();
    return process.waitForProcessToFinish (timeoutMs) && process.getExitCode() == 0;
}

juce::String findVisibleWindow (const juce::String& namePattern)
{
    juce::String ids;
    if (! xdotool ({ "search", "--onlyvisible", "--name", namePattern }, &ids))
        return {};
    // The output may carry the display's warnings beside the ids: take the first id.
    for (auto line : juce::StringArray::fromLines (ids))
        if (line.trim().isNotEmpty() && line.trim().containsOnly ("0123456789"))
            return line.trim();
    return {};
}

juce::Rectangle<int> windowGeometry (const juce::String& windowId)
{
    juce::String shell;
    if (! xdotool ({ "getwindowgeometry", "--shell", windowId }, &shell))
        return {};
    juce::StringPairArray values;
    // A line such as WIDTH=400 is stored as key WIDTH, value 400; a key that was not printed reads
    // as 0.
    for (const auto& line : juce::StringArray::fromLines (shell))
        values.set (line.upToFirstOccurrenceOf ("=", false, false), line.fromFirstOccurrenceOf ("=", false, false));
    return { values["X"].getIntValue(), values["Y"].getIntValue(), values["WIDTH"].getIntValue(), values["HEIGHT"].getIntValue() };
}
} // namespace quill::test
