#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace platform
{
// Every message box of the application goes through here: the information box (blocking,
// one confirming button) and the "Cancel" / "Yes" question (asynchronous). The boxes are the
// framework's alert windows, drawn by the application's look-and-feel.
//
// Tests replace the boxes in two ways:
// - in the test process, with setInterceptorForTesting;
// - in a child process of a build with the test hooks (TestHooks), with the environment
//   variable QUILL_TEST_DIALOG_LOG naming a file:
//   no box is shown, each request is appended to that file as one line of JSON
//   {"kind": "information" | "question" | "crash", "title": ..., "message": ...} (with
//   "buttons" when a box names its own), and questions and crash alerts are
//   answered in turn from QUILL_TEST_DIALOG_ANSWERS, a comma-separated list of "yes",
//   "cancel" and "escape" (a question without an answer left counts as "cancel").
class DialogService
{
public:
    // A crash alert is a question with buttons of its own, shown by a separate process.
    enum class Kind { information, question, crash };
    enum class Answer { confirmed, cancelled, escaped };

    struct Request
    {
        Kind kind = Kind::information;
        juce::MessageBoxIconType icon = juce::MessageBoxIconType::NoIcon;
        juce::String title;
        juce::String message;
        juce::Component* associatedComponent = nullptr;
        juce::StringArray buttons; // when the box names its own
    };

    // Returns the answer the box would have given; for an information box it is ignored.
    using Interceptor = std::function<Answer (const Request&)>;

    // Shows an information box with a single "OK" button and returns when it is closed.
    static void showInformation (juce::MessageBoxIconType icon, const juce::String& title,
                                 const juce::String& message, juce::Component* associatedComponent);

    // Shows a question with the buttons "Cancel" (first) and "Yes" (second) and returns at
    // once. Only "Yes" calls onYes (on the message thread, once); "Cancel", Return, Escape
    // and closing the box do nothing. An empty callback is skipped.
    static void askCancelOrYes (juce::MessageBoxIconType icon, const juce::String& title,
                                const juce::String& message, std::function<void()> onYes,
                                juce::Component* associatedComponent);

    // The blocking information box of the application's setup run.
    static void showSetupMessage (const juce::String& title, const juce::String& message);

    // The boxes as they are shown, not yet on the screen.
    static std::unique_ptr<juce::AlertWindow> makeInformationBox (juce::MessageBoxIconType icon, const juce::String& title,
                                                                  const juce::String& message,
                                                                  juce::Component* associatedComponent);
    static std::unique_ptr<juce::AlertWindow> makeQuestionBox (juce::MessageBoxIconType icon, const juce::String& title,
                                                               const juce::String& message,
                                                               juce::Component* associatedComponent);

    // The answer given without a box: a test's interceptor or scripted answers, or, with no
    // display to show a box on, the text on the standard error stream (a question then
    // counts as cancelled). Nothing when the real box is to be shown.
    static std::optional<Answer> answerWithoutBox (const Request& request);

    // An empty interceptor brings the real boxes back.
    static void setInterceptorForTesting (Interceptor interceptor);

    static constexpr const char* logVariable = "QUILL_TEST_DIALOG_LOG";
    static constexpr const char* answersVariable = "QUILL_TEST_DIALOG_ANSWERS";

    // The result codes of the question box's buttons.
    static constexpr int cancelResult = 0;
    static constexpr int yesResult = 1;
};
} // namespace platform
