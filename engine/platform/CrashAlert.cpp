/*
 * Turns a crash message into a choice between opening the log's folder and closing. ask offers the
 * texts to DialogService first and builds a box with makeBox only when no answer comes back. It
 * opens nothing itself: acting on the choice through revealInFileManager is left to the caller.
 */
#include "engine/platform/CrashAlert.h"

#include "engine/platform/DialogService.h"
#include "engine/platform/Opener.h"

namespace platform
{
std::unique_ptr<juce::AlertWindow> CrashAlert::makeBox (const juce::String& message, const juce::String& informativeText)
{
    auto box = std::make_unique<juce::AlertWindow> (message, informativeText, juce::MessageBoxIconType::WarningIcon, nullptr);
    box->addButton (openButtonText, openResult, juce::KeyPress (juce::KeyPress::returnKey));
    box->addButton (closeButtonText, closeResult, juce::KeyPress (juce::KeyPress::escapeKey));
    box->setEscapeKeyCancels (true);
    box->setAlwaysOnTop (true);
    return box;
}

CrashAlert::Choice CrashAlert::ask (const juce::String& message, const juce::String& informativeText)
{
    // Tests script the answer, and without a display the text goes to the error stream, as
    // for every other box of the application.
    DialogService::Request request { DialogService::Kind::crash, juce::MessageBoxIconType::WarningIcon, message,
                                     informativeText, nullptr, { openButtonText, closeButtonText } };
    if (const auto answer = DialogService::answerWithoutBox (request))
        return *answer == DialogService::Answer::confirmed ? Choice::openLogFileLocation : Choice::close;

    const auto result = makeBox (message, informativeText)->runModalLoop();
    // A result other than openResult, such as the 0 of Escape, counts as Close.
    return result == openResult ? Choice::openLogFileLocation : Choice::close;
}

void CrashAlert::revealInFileManager (const juce::File& file)
{
    // A folder is opened itself; for /tmp/logs/a.log the parent, /tmp/logs, is opened.
    Opener::open (file.isDirectory() ? file : file.getParentDirectory());
}
} // namespace platform
