/*
 * Answers or shows the message boxes. Each request goes to answerWithoutBox first, which tries the
 * interceptor, then the scripted log and answers, then the check for a display; only an empty
 * optional leads to a real box. showInformation blocks until its box closes, while askCancelOrYes
 * returns at once and delivers a "Yes" later through its callback. The interceptor and the
 * position in the script are static, so they are shared by all requests of the process.
 */
#include "engine/platform/DialogService.h"

#include "engine/platform/TestHooks.h"

#include <cstdlib>
#include <iostream>

namespace platform
{
namespace
{
// Hands out a reference to one function object, so the setter and answerWithoutBox work on the
// same one. It starts empty, which tests as false.
DialogService::Interceptor& interceptor()
{
    static DialogService::Interceptor instance;
    return instance;
}

juce::String readEnvironment (const char* name)
{
    return juce::SystemStats::getEnvironmentVariable (name, {});
}

const char* kindText (DialogService::Kind kind)
{
    switch (kind)
    {
        case DialogService::Kind::question: return "question";
        case DialogService::Kind::crash: return "crash";
        case DialogService::Kind::information: break;
    }
    return "information";
}

// The scripted answers of a child process, taken one per question.
DialogService::Answer nextScriptedAnswer()
{
    static juce::String script;
    static int next = 0;
    // A changed script starts again at its first entry; an unchanged one continues where the last
    // question stopped.
    if (const auto current = TestHooks::read (DialogService::answersVariable); current != script)
    {
        script = current;
        next = 0;
    }
    // With "yes, cancel" the first question is confirmed and the second cancelled, the space being
    // trimmed. The third reads index 2, past the end, where StringArray gives an empty string, and
    // so is cancelled as well.
    const auto answers = juce::StringArray::fromTokens (script, ",", "");
    const auto answer = answers[next++].trim().toLowerCase();
    if (answer == "yes")
        return DialogService::Answer::confirmed;
    if (answer == "escape")
        return DialogService::Answer::escaped;
    return DialogService::Answer::cancelled;
}

void appendToLog (const juce::File& log, const DialogService::Request& request)
{
    // The object is reference-counted and the var made from it below takes ownership, so it needs
    // no delete.
    auto* record = new juce::DynamicObject();
    record->setProperty ("kind", kindText (request.kind));
    record->setProperty ("title", request.title);
    record->setProperty ("message", request.message);
    if (! request.buttons.isEmpty())
    {
        juce::Array<juce::var> buttons;
        for (const auto& button : request.buttons)
            buttons.add (button);
        record->setProperty ("buttons", buttons);
    }
    // The true asks for JSON on a single line, which keeps one record per line; line breaks inside
    // a message are escaped.
    log.appendText (juce::JSON::toString (juce::var (record), true) + "\n", false, false, nullptr);
}

// A box that follows its associated component's look-and-feel and stays above the
// always-on-top tool windows.
void prepare (juce::AlertWindow& box, juce::Component* associatedComponent)
{
    // The box refers to the look-and-feel without owning it, so that object must outlive the box.
    if (associatedComponent != nullptr)
        box.setLookAndFeel (&associatedComponent->getLookAndFeel());
    box.setAlwaysOnTop (true);
}
} // namespace

std::optional<DialogService::Answer> DialogService::answerWithoutBox (const Request& request)
{
    if (interceptor())
        return interceptor() (request);

    const auto logPath = TestHooks::read (DialogService::logVariable);
    // A relative path counts as no log at all: the request is then neither recorded nor answered
    // from the script.
    if (logPath.isNotEmpty() && juce::File::isAbsolutePath (logPath))
    {
        appendToLog (juce::File (logPath), request);
        // An information box takes no entry from the script, so the answers line up with questions
        // and crash alerts only.
        return request.kind != DialogService::Kind::information ? nextScriptedAnswer() : DialogService::Answer::confirmed;
    }

    // Without a display no box can open (JUCE would crash trying): the text goes to the
    // standard error stream and a question counts as cancelled, which changes nothing.
    if (readEnvironment ("DISPLAY").isEmpty())
    {
        std::cerr << request.title << "\n" << request.message << std::endl;
        return request.kind != DialogService::Kind::information ? DialogService::Answer::cancelled
                                                                : DialogService::Answer::confirmed;
    }

    return std::nullopt;
}

void DialogService::setInterceptorForTesting (Interceptor newInterceptor)
{
    interceptor() = std::move (newInterceptor);
}

void DialogService::showInformation (juce::MessageBoxIconType icon, const juce::String& title,
                                     const juce::String& message, juce::Component* associatedComponent)
{
    const Request request { Kind::information, icon, title, message, associatedComponent };
    if (answerWithoutBox (request).has_value())
        return;

    // The temporary pointer lives to the end of this statement, so the box is destroyed only after
    // its modal loop has returned.
    makeInformationBox (icon, title, message, associatedComponent)->runModalLoop();
}

std::unique_ptr<juce::AlertWindow> DialogService::makeInformationBox (juce::MessageBoxIconType icon,
                                                                      const juce::String& title,
                                                                      const juce::String& message,
                                                                      juce::Component* associatedComponent)
{
    auto box = std::make_unique<juce::AlertWindow> (title, message, icon, associatedComponent);
    // Both keys trigger the one button, so the box can be closed from the keyboard either way.
    box->addButton ("OK", 0, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey));
    prepare (*box, associatedComponent);
    return box;
}

std::unique_ptr<juce::AlertWindow> DialogService::makeQuestionBox (juce::MessageBoxIconType icon,
                                                                   const juce::String& title,
                                                                   const juce::String& message,
                                                                   juce::Component* associatedComponent)
{
    // Built by hand: the framework's two-button box on this platform reports its first
    // button as 1 and makes Return pick it, which would turn "Cancel" into "Yes". Return and
    // Escape both mean "Cancel" here, as on a native alert whose first button is "Cancel".
    auto box = std::make_unique<juce::AlertWindow> (title, message, icon, associatedComponent);
    box->addButton ("Cancel", cancelResult, juce::KeyPress (juce::KeyPress::escapeKey),
                    juce::KeyPress (juce::KeyPress::returnKey));
    box->addButton ("Yes", yesResult);
    box->setEscapeKeyCancels (true);
    prepare (*box, associatedComponent);
    return box;
}

void DialogService::askCancelOrYes (juce::MessageBoxIconType icon, const juce::String& title,
                                    const juce::String& message, std::function<void()> onYes,
                                    juce::Component* associatedComponent)
{
    const Request request { Kind::question, icon, title, message, associatedComponent };
    if (const auto answer = answerWithoutBox (request))
    {
        // Posted rather than called here, so onYes runs after this function has returned, as it
        // does with a real box.
        if (*answer == Answer::confirmed && onYes)
            juce::MessageManager::callAsync (std::move (onYes));
        return;
    }

    // Ownership passes to the modal state: the last argument below, true, deletes the box when it
    // is dismissed. Keeping the unique_ptr would destroy the box as this function returns.
    auto* box = makeQuestionBox (icon, title, message, associatedComponent).release();
    box->enterModalState (true, juce::ModalCallbackFunction::create ([onYes = std::move (onYes)] (int result) {
                              // Cancel and Escape give 0, which differs from yesResult, so the
                              // callback is left alone.
                              if (result == yesResult && onYes)
                                  onYes();
                          }),
                          true);
}

void DialogService::showSetupMessage (const juce::String& title, const juce::String& message)
{
    showInformation (juce::MessageBoxIconType::InfoIcon, title, message, nullptr);
}
} // namespace platform
