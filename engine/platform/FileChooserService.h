#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace platform
{
// Every file chooser of the application goes through here: the framework's asynchronous
// chooser (the desktop's own dialog where zenity or kdialog is installed, the framework's
// otherwise).
//
// Tests replace the chooser in two ways:
// - in the test process, with setInterceptorForTesting;
// - in a child process of a build with the test hooks (TestHooks), with the environment
//   variable QUILL_TEST_CHOOSER_RESULTS: no chooser is shown, and each launch takes the next
//   entry of that "|"-separated list, an absolute path as the chosen file and anything else
//   ("cancel", an empty entry, a list run out) as a cancel. With QUILL_TEST_CHOOSER_LOG
//   naming a file, each launch is also appended to it as one line of JSON
//   {"title": ..., "folder": ..., "patterns": ...}.
// Either way the result arrives later on the message thread, as it does from a real chooser.
class FileChooserService
{
public:
    struct Request
    {
        juce::String title;
        juce::File initialLocation;
        juce::String patterns;
        // juce::FileBrowserComponent flags.
        int flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
        bool useNativeDialog = true;
    };

    // The file chosen, or a default juce::File when the chooser was cancelled.
    using ResultCallback = std::function<void (const juce::File&)>;
    // Returns the file a user would have chosen; a default juce::File is a cancel.
    using Interceptor = std::function<juce::File (const Request&)>;

    // Launches the chooser and returns it; the caller keeps it alive until the result has
    // come (destroying it closes the dialog, and no result comes). Returns null when a test
    // answers instead; the result is then posted to the message thread.
    static std::unique_ptr<juce::FileChooser> launch (const Request& request, ResultCallback onResult);

    // An empty interceptor brings the real chooser back.
    static void setInterceptorForTesting (Interceptor interceptor);

    static constexpr const char* resultsVariable = "QUILL_TEST_CHOOSER_RESULTS";
    static constexpr const char* logVariable = "QUILL_TEST_CHOOSER_LOG";
};
} // namespace platform
