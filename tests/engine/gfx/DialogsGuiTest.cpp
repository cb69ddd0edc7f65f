/*
 * Exercises message and confirmation boxes in three ways: as real modal windows operated by
 * simulated input, through an interceptor that answers in code, and through environment variables
 * that log requests and script answers. Confirmations return at once and deliver their callback
 * later, so the tests pump the message loop before counting calls. The alert blocks instead, so
 * whatever closes it has to be scheduled beforehand. After each test the fixture removes the
 * interceptor and any box left open, as both are shared by the whole process.
 */
#include "engine/gfx/Dialogs.h"
#include "engine/platform/DialogService.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
namespace dialogs_gui_test
{
namespace
{
using platform::DialogService;
using quill::test::pumpMessagesFor;
using quill::test::pumpMessagesUntil;

// Index 0 is the frontmost modal component. The result is null both when nothing is modal and when
// the modal component is not an alert window, so callers can poll with it.
juce::AlertWindow* currentBox()
{
    auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    return dynamic_cast<juce::AlertWindow*> (modal);
}

// Looks at direct children only and returns the first button with exactly this text, or null.
juce::TextButton* findButton (juce::AlertWindow& box, const juce::String& text)
{
    for (auto* child : box.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

class DialogsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        DialogService::setInterceptorForTesting ({});
        // Leaving the modal state takes a box off the active list, so the next lookup finds the
        // one beneath it and the loop ends. The pump afterwards lets pending callbacks and
        // deletions finish before the next test.
        while (auto* box = currentBox())
            box->exitModalState (0);
        pumpMessagesFor (20);
    }
};

// The real box: what the user does to it decides whether the callback runs.
TEST_F (DialogsTest, ConfirmRunsTheCallbackOnlyForYes)
{
    struct Case
    {
        const char* action;
        int expectedCalls;
    };
    // Only an explicit Yes counts. Return is listed with no call, so a stray key press cannot
    // confirm a deletion.
    const Case cases[] { { "click Yes", 1 }, { "click Cancel", 0 }, { "press Escape", 0 },
                         { "press Return", 0 }, { "close the box", 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.action);
        int calls = 0;
        gfx::confirm ("Delete the stem?", [&calls] { ++calls; }, nullptr);
        EXPECT_EQ (calls, 0) << "confirm must return before the answer";

        ASSERT_TRUE (pumpMessagesUntil ([] { return currentBox() != nullptr; }));
        // The reference is good only until the box is dismissed, so it is not used after the
        // action below.
        auto& box = *currentBox();
        EXPECT_EQ (box.getName(), "Confirm");
        EXPECT_EQ (box.getAlertType(), juce::MessageBoxIconType::WarningIcon);
        auto* cancel = findButton (box, "Cancel");
        auto* yes = findButton (box, "Yes");
        ASSERT_NE (cancel, nullptr);
        ASSERT_NE (yes, nullptr);
        EXPECT_EQ (box.getNumButtons(), 2);
        EXPECT_LT (cancel->getX(), yes->getX()) << "Cancel comes first";

        const juce::String action (c.action);
        if (action == "click Yes")
            yes->triggerClick();
        else if (action == "click Cancel")
            cancel->triggerClick();
        else if (action == "press Escape")
            static_cast<juce::Component&> (box).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        else if (action == "press Return")
            static_cast<juce::Component&> (box).keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        else
            static_cast<juce::Component&> (box).userTriedToCloseWindow();

        ASSERT_TRUE (pumpMessagesUntil ([] { return currentBox() == nullptr; }));
        // The box may vanish before its result is delivered. The extra time lets a late callback
        // arrive, and exposes one that should not come.
        pumpMessagesFor (20);
        EXPECT_EQ (calls, c.expectedCalls);
    }
}

TEST_F (DialogsTest, ConfirmWithoutCallbackIsHarmless)
{
    gfx::confirm ("Nothing to do", nullptr, nullptr);
    ASSERT_TRUE (pumpMessagesUntil ([] { return currentBox() != nullptr; }));
    // Yes is the answer that would run the callback, so this is the path where an empty function
    // would be called.
    findButton (*currentBox(), "Yes")->triggerClick();
    EXPECT_TRUE (pumpMessagesUntil ([] { return currentBox() == nullptr; }));
}

// Closes the information box from the message loop that the blocking call runs, after
// noting its title.
juce::String runAlertAndReadTitle (const juce::String& message)
{
    juce::String title;
    // Declared before it is assigned so that the lambda can name itself and try again every 10 ms
    // until the box exists. Capturing by reference works because the blocking alert keeps this
    // function's locals alive.
    std::function<void()> closeWhenShown;
    closeWhenShown = [&] {
        if (auto* box = currentBox())
        {
            title = box->getName();
            findButton (*box, "OK")->triggerClick();
        }
        else
            juce::Timer::callAfterDelay (10, closeWhenShown);
    };
    // Must be scheduled before the alert, which does not return until the box is closed.
    juce::Timer::callAfterDelay (10, closeWhenShown);
    gfx::alert (message, nullptr);
    return title;
}

TEST_F (DialogsTest, AlertBlocksUntilClosedAndIsTitledMessageWithoutApplication)
{
    // The fallback title applies only without an application object, so one left over from another
    // test would make this check meaningless.
    ASSERT_EQ (juce::JUCEApplicationBase::getInstance(), nullptr);
    EXPECT_EQ (runAlertAndReadTitle ("The stem could not be written."), "Message");
    EXPECT_EQ (currentBox(), nullptr);
}

class NamedApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Tool Kit - Main"; }
    const juce::String getApplicationVersion() override { return "2026.09.01"; }
    void initialise (const juce::String&) override {}
    void shutdown() override {}
};

TEST_F (DialogsTest, AlertIsTitledWithTheApplicationsNameAndVersion)
{
    // The framework expects an application object only in a program started as one.
    const auto previous = juce::JUCEApplicationBase::createInstance;
    // The stub only has to be present; the application object is built directly on the next line.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
    auto app = std::make_unique<NamedApp>();
    EXPECT_EQ (runAlertAndReadTitle ("Hello"), "Tool Kit - Main 2026.09.01");
    // The application is destroyed while the stub is still in place, and with it goes the global
    // instance that other tests expect to be absent.
    app.reset();
    juce::JUCEApplicationBase::createInstance = previous;
}

TEST_F (DialogsTest, InterceptedDialogsReportTheirRequestAndTakeTheScriptedAnswer)
{
    std::vector<DialogService::Request> seen;
    auto answer = DialogService::Answer::confirmed;
    // The answer is captured by reference, so changing the variable between calls scripts the next
    // dialog without installing a new interceptor.
    DialogService::setInterceptorForTesting ([&] (const DialogService::Request& request) {
        seen.push_back (request);
        return answer;
    });

    juce::Component owner;
    int calls = 0;
    gfx::alert ("Saved.", &owner);
    gfx::confirm ("Replace?", [&calls] { ++calls; }, &owner);
    EXPECT_EQ (calls, 0) << "the callback runs later, on the message loop";
    pumpMessagesFor (20);
    EXPECT_EQ (calls, 1);

    answer = DialogService::Answer::cancelled;
    gfx::confirm ("Replace again?", [&calls] { ++calls; }, nullptr);
    answer = DialogService::Answer::escaped;
    gfx::confirm ("And again?", [&calls] { ++calls; }, nullptr);
    pumpMessagesFor (20);
    EXPECT_EQ (calls, 1);

    // One alert and three confirmations. The test stops here on a wrong count, since the lines
    // below index into the list.
    ASSERT_EQ (seen.size(), 4u);
    EXPECT_EQ (seen[0].kind, DialogService::Kind::information);
    EXPECT_EQ (seen[0].icon, juce::MessageBoxIconType::InfoIcon);
    EXPECT_EQ (seen[0].title, "Message");
    EXPECT_EQ (seen[0].message, "Saved.");
    EXPECT_EQ (seen[0].associatedComponent, &owner);
    EXPECT_EQ (seen[1].kind, DialogService::Kind::question);
    EXPECT_EQ (seen[1].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (seen[1].title, "Confirm");
    EXPECT_EQ (seen[1].message, "Replace?");
    EXPECT_EQ (currentBox(), nullptr) << "no real box while intercepted";
}

// The way a child process is observed: a log file and a list of answers in its environment.
TEST_F (DialogsTest, EnvironmentLogRecordsEveryBoxAndScriptsTheAnswers)
{
    const auto log = quill::test::getTempFolder().getParentDirectory().getChildFile ("dialogs.jsonl");
    log.getParentDirectory().createDirectory();
    // A log left by an earlier run would add to the number of records counted below.
    log.deleteFile();
    std::vector<int> called;
    {
        const quill::test::ScopedEnvironmentVariable logTo (DialogService::logVariable, log.getFullPathName());
        // Answers are used up in order: the first question is cancelled, the second gets yes, and
        // the third finds none left and counts as not confirmed. Only callback 2 therefore runs.
        const quill::test::ScopedEnvironmentVariable answers (DialogService::answersVariable, juce::String ("cancel,yes"));
        gfx::confirm ("First?", [&] { called.push_back (1); }, nullptr);
        gfx::confirm ("Second?", [&] { called.push_back (2); }, nullptr);
        gfx::confirm ("Third, unanswered?", [&] { called.push_back (3); }, nullptr);
        // The line breaks inside the message must come back unchanged and must not split the
        // record in the log.
        DialogService::showSetupMessage ("Tool Kit", "Welcome!\n\nLine two.");
        pumpMessagesFor (20);
    }

    EXPECT_EQ (called, (std::vector<int> { 2 }));
    EXPECT_EQ (currentBox(), nullptr);

    const auto lines = quill::test::readDialogRequests (log);
    ASSERT_EQ (lines.size(), 4);
    const auto setup = lines[3];
    EXPECT_EQ (setup["kind"].toString(), "information");
    EXPECT_EQ (setup["title"].toString(), "Tool Kit");
    EXPECT_EQ (setup["message"].toString(), "Welcome!\n\nLine two.");
    EXPECT_EQ (lines[0]["kind"].toString(), "question");
    EXPECT_EQ (lines[1]["message"].toString(), "Second?");
}
} // namespace
} // namespace dialogs_gui_test
} // namespace
