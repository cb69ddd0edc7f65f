#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace platform
{
// The warning box of the crash alert, with the buttons "Open Log File Location" (first, the
// default: Return) and "Close" (Escape), and the reveal of the log in the file manager.
//
// In a child process started by a test, the environment variables of the dialog service
// replace the box: with DialogService::logVariable naming a file, the request is appended to
// it as one line of JSON {"kind": "crash", "title": ..., "message": ..., "buttons": [...]},
// and the first entry of DialogService::answersVariable answers it: "yes" picks the first
// button, anything else (or nothing) "Close".
class CrashAlert
{
public:
    enum class Choice { openLogFileLocation, close };

    // Shows the box modally (the framework must be initialised on this thread) and returns
    // the user's pick. Without a display the texts go to the standard error stream and the
    // answer is "Close".
    static Choice ask (const juce::String& message, const juce::String& informativeText);

    // The box as it is shown, not yet on the screen.
    static std::unique_ptr<juce::AlertWindow> makeBox (const juce::String& message, const juce::String& informativeText);

    // Opens the file manager on the folder that holds the file.
    static void revealInFileManager (const juce::File& file);

    static constexpr const char* openButtonText = "Open Log File Location";
    static constexpr const char* closeButtonText = "Close";
    static constexpr int openResult = 1;
    static constexpr int closeResult = 0;
};
} // namespace platform
