#pragma once

#include "standin/plugin-language/CallOutcome.h"

#include <juce_core/juce_core.h>

namespace standin
{
// The lines the stand-in writes to its log, one event a line: what a script showed the user,
// where it stopped, and what went back to the application. Long texts are cut, with their
// full length given, and line breaks inside them are written as "\n" so that each event
// keeps to its line.
class HostEventText
{
public:
    // At most `limit` characters of the text on one line; a longer text is cut and followed
    // by its length: "abc... (1234 characters)".
    static juce::String oneLine (const juce::String& text, int limit = 160);

    static juce::String messageBox (const juce::String& text);
    static juce::String question (const juce::String& text, bool answeredYes);
    // "script error: Plugin.Method, line N: message" (StopPlugin: "script stopped: ...");
    // empty for a call that succeeded.
    static juce::String scriptEnd (const CallOutcome& outcome);
    // "reply 7 NOX_Noxara.retrieveScore: 812 bytes {"title": ..." with the reply's value.
    static juce::String reply (const juce::var& msgId, const juce::String& targetScript, const juce::String& method,
                               const juce::var& methodRes);
    // "reply 7 NOX_Fennimax.exportStem: failed (Plugin.Method, line N: message)".
    static juce::String failedReply (const juce::var& msgId, const juce::String& targetScript, const juce::String& method,
                                     const CallOutcome& outcome);
    // A received frame as the log shows it: "[1] text" or "[1] close 1000".
    static juce::String frame (int connection, bool isClose, int closeCode, const juce::String& text);
};
} // namespace standin
