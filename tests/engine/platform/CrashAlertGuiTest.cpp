/*
 * Runs the crash alert's modal box and checks which choice each way of leaving it gives, then
 * paints a box to check its look. CrashAlert::ask blocks until the box is answered, so each case
 * first schedules a callback that finds the box from inside the modal loop, inspects it and acts
 * on it. The callback uses locals of the test by reference, so it has to run before ask returns.
 */
#include "engine/gui/VexaLookAndFeel.h"
#include "engine/platform/CrashAlert.h"
#include "engine/platform/DialogService.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
namespace crash_alert_gui_test
{
namespace
{
using platform::CrashAlert;

// Index 0 is the topmost modal component. The result is null when nothing is modal or when that
// component is not an alert window, which lets the callback poll.
juce::AlertWindow* currentBox()
{
    return dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
}

juce::TextButton* findButton (juce::AlertWindow& box, const juce::String& text)
{
    for (auto* child : box.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

const juce::String message = "Oops! NOX encountered an error and needs to close.";
const juce::String informativeText = "To help us resolve this issue as quickly as possible, please click the Open Log "
                                     "File Location button and send the log (nox_crash_log.txt) to support@quillmere.org."
                                     "\n\nThanks for your help!";
} // namespace

// The real box, answered from the message loop that its modal run spins.
TEST (CrashAlertTest, TheFirstButtonAndReturnOpenTheLogLocationEverythingElseCloses)
{
    ::unsetenv (platform::DialogService::logVariable);

    struct Case
    {
        const char* action;
        CrashAlert::Choice expected;
    };
    const Case cases[] {
        { "click Open Log File Location", CrashAlert::Choice::openLogFileLocation },
        { "press Return", CrashAlert::Choice::openLogFileLocation },
        { "click Close", CrashAlert::Choice::close },
        { "press Escape", CrashAlert::Choice::close },
        { "close the box", CrashAlert::Choice::close },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.action);
        bool checked = false;
        // Declared before it is assigned, because the lambda passes this variable to the timer
        // again while the box is not yet there.
        std::function<void()> answerWhenShown;
        answerWhenShown = [&] {
            auto* box = currentBox();
            if (box == nullptr)
            {
                juce::Timer::callAfterDelay (10, answerWhenShown);
                return;
            }
            // JUCE keeps an alert window's title as its component name, so this checks that the
            // message is the title.
            EXPECT_EQ (box->getName(), message);
            EXPECT_EQ (box->getAlertType(), juce::MessageBoxIconType::WarningIcon);
            EXPECT_EQ (box->getNumButtons(), 2);
            auto* open = findButton (*box, "Open Log File Location");
            auto* close = findButton (*box, "Close");
            // Expectations that do not stop the callback are used here, since leaving it early
            // would leave the box unanswered and the modal loop running.
            EXPECT_TRUE (open != nullptr && close != nullptr && open->getX() < close->getX()) << "open comes first";
            checked = true;

            const juce::String action (c.action);
            // C++ checks access against the static type, so the handlers are called through
            // Component, where they are public; being virtual, they still reach the box's own
            // versions.
            auto& component = static_cast<juce::Component&> (*box);
            // If a button was not found, its case falls through to the last branch, which asks the
            // box to close, so ask can still return.
            if (action == "click Open Log File Location" && open != nullptr)
                open->triggerClick();
            else if (action == "click Close" && close != nullptr)
                close->triggerClick();
            else if (action == "press Return")
                component.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            else if (action == "press Escape")
                component.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
            else
                component.userTriedToCloseWindow();
        };
        juce::Timer::callAfterDelay (10, answerWhenShown);

        EXPECT_EQ (CrashAlert::ask (message, informativeText), c.expected);
        // Without this, a box that closed by itself would pass for the cases that expect close.
        EXPECT_TRUE (checked);
        EXPECT_EQ (currentBox(), nullptr);
    }
}

TEST (CrashAlertTest, TheBoxShowsBothTextsInTheApplicationsLook)
{
    VexaLookAndFeel lookAndFeel;
    // The inner braces destroy the box while its look still exists. The default is reset after
    // that and before lookAndFeel goes, so it never points to a destroyed object.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    {
        auto box = CrashAlert::makeBox (message, informativeText);
        const auto image = quill::test::paintComponent (*box);
        quill::test::saveArtifact (image, "crash-alert");
        EXPECT_GT (box->getWidth(), 200);
        // Text, icon and buttons leave many pixels unlike the box's background.
        const auto background = box->findColour (juce::AlertWindow::backgroundColourId);
        EXPECT_GT (quill::test::countPixelsUnlike (image, image.getBounds().reduced (4), background), 500);
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
} // namespace crash_alert_gui_test
} // namespace
