/*
 * Turns script events, replies and frames into single log lines. The other functions pass their
 * free text through oneLine, which escapes line breaks before it cuts, so a long or broken text
 * cannot spread over several lines.
 */
#include "standin/host/HostEventText.h"

namespace standin
{
juce::String HostEventText::oneLine (const juce::String& text, int limit)
{
    // The pair "\r\n" goes first; otherwise it would become two marks instead of one.
    auto line = text.replace ("\r\n", "\\n").replace ("\n", "\\n").replace ("\r", "\\n");
    if (line.length() <= limit)
        return line;
    // The limit applies to the escaped line, but the length given is that of the original text:
    // "a\nb" counts as 3 characters although it takes 4 here.
    return line.substring (0, limit) + "... (" + juce::String (text.length()) + " characters)";
}

juce::String HostEventText::messageBox (const juce::String& text)
{
    return "message box: \"" + oneLine (text) + "\"";
}

juce::String HostEventText::question (const juce::String& text, bool answeredYes)
{
    return "yes/no question: \"" + oneLine (text) + "\" answered " + (answeredYes ? "Yes" : "No");
}

juce::String HostEventText::scriptEnd (const CallOutcome& outcome)
{
    switch (outcome.status)
    {
        case CallOutcome::Status::failed:  return "script error: " + oneLine (outcome.error.toString(), 400);
        case CallOutcome::Status::stopped: return "script stopped: " + oneLine (outcome.error.toString(), 400);
        // Both ways of ending without an error leave the switch and give an empty text, which the
        // caller takes as nothing to log.
        case CallOutcome::Status::returned:
        case CallOutcome::Status::exited:  break;
    }
    return {};
}

juce::String HostEventText::reply (const juce::var& msgId, const juce::String& targetScript, const juce::String& method,
                                   const juce::var& methodRes)
{
    const auto value = juce::JSON::toString (methodRes, true);
    // The byte count is taken from the whole JSON text, before oneLine cuts it to its default of
    // 160 characters.
    return "reply " + msgId.toString() + " " + targetScript + "." + method + ": "
           + juce::String ((int) value.getNumBytesAsUTF8()) + " bytes " + oneLine (value);
}

juce::String HostEventText::failedReply (const juce::var& msgId, const juce::String& targetScript, const juce::String& method,
                                         const CallOutcome& outcome)
{
    return "reply " + msgId.toString() + " " + targetScript + "." + method + ": failed ("
           + oneLine (outcome.error.toString(), 400) + ")";
}

juce::String HostEventText::frame (int connection, bool isClose, int closeCode, const juce::String& text)
{
    const auto prefix = "[" + juce::String (connection) + "] ";
    // For a close only the code is written; the text argument is ignored.
    return prefix + (isClose ? "close " + juce::String (closeCode) : oneLine (text, 400));
}
} // namespace standin
