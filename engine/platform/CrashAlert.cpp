#include "engine/platform/CrashAlert.h"

#include "engine/platform/DialogService.h"

#include <cstdlib>
#include <iostream>

namespace platform
{
namespace
{
juce::String readEnvironment (const char* name)
{
    const auto* value = std::getenv (name);
    return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
}

// The test's stand-in for the box, when a child process runs under one.
std::optional<CrashAlert::Choice> scriptedChoice (const juce::String& message, const juce::String& informativeText)
{
    const auto logPath = readEnvironment (DialogService::logVariable);
    if (logPath.isEmpty() || ! juce::File::isAbsolutePath (logPath))
        return std::nullopt;

    juce::Array<juce::var> buttons { juce::var (CrashAlert::openButtonText), juce::var (CrashAlert::closeButtonText) };
    auto* record = new juce::DynamicObject();
    record->setProperty ("kind", "crash");
    record->setProperty ("title", message);
    record->setProperty ("message", informativeText);
    record->setProperty ("buttons", buttons);
    juce::File (logPath).appendText (juce::JSON::toString (juce::var (record), true) + "\n", false, false, nullptr);

    const auto answers = juce::StringArray::fromTokens (readEnvironment (DialogService::answersVariable), ",", "");
    return answers[0].trim().equalsIgnoreCase ("yes") ? CrashAlert::Choice::openLogFileLocation
                                                      : CrashAlert::Choice::close;
}
} // namespace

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
    if (const auto choice = scriptedChoice (message, informativeText))
        return *choice;

    if (readEnvironment ("DISPLAY").isEmpty())
    {
        std::cerr << message << "\n" << informativeText << std::endl;
        return Choice::close;
    }

    const auto result = makeBox (message, informativeText)->runModalLoop();
    return result == openResult ? Choice::openLogFileLocation : Choice::close;
}

void CrashAlert::revealInFileManager (const juce::File& file)
{
    file.revealToUser();
}
} // namespace platform
