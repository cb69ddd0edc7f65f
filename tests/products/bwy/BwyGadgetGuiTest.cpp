/*
 * Runs the Bellwyn script window against a recording sender in place of a host. The fixture opens
 * the tool, answers its opening request with a two-page report and clears the record, so a test
 * sees just what its own gestures send. Tests that use the mouse or keys call drive() first, which
 * moves the window into a gesture driver and focuses the editor. From there text goes by Return or
 * Apply either to an applyLayoutScript request or to a recorded alert.
 */
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/platform/DialogService.h"
#include "engine/platform/FontFamilyMap.h"
#include "products/bwy/Bellwyn.h"
#include "support/FakeActionSender.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace bwy
{
namespace
{
namespace bwy_gadget_test
{
using quill::test::GestureDriver;

// The tool as the host's menu opens it on two pages (8a3 - 14a2), its window driven through
// a window of the test's own with real mouse and key events; message boxes are recorded.
struct BwyGadgetTest : ::testing::Test
{
    BwyGadgetTest()
    {
        // Set before the tool is first touched, so a message box raised while it opens is recorded
        // too; the immediate answer means nothing waits for a user.
        platform::DialogService::setInterceptorForTesting ([this] (const platform::DialogService::Request& request) {
            alerts.add (request.message);
            return platform::DialogService::Answer::confirmed;
        });
        tool().processHostMessageStr ("USER_TRIGGER", "");
        // The trigger must have sent a request by now, since back() needs a non-empty list. Its
        // answer gives bars 1 to 8 on three systems and, from 9 + 6 - 1, bars 9 to 14 on two: the
        // script 8a3 - 14a2.
        sender.sent.back().onResponse (juce::JSON::parse (R"({"pageCount": 2, "pageList": [
            {"index": 0, "firstBar": 1, "barCount": 8, "systemCount": 3}, {"index": 1, "firstBar": 9, "barCount": 6, "systemCount": 2}]})"));
        sender.sent.clear();
    }

    ~BwyGadgetTest() override
    {
        // The driver was built around the tool's window, so it goes before the products shut down.
        // The interceptor captures this fixture and is removed last, before alerts is destroyed.
        driver.reset();
        mgr.shutDownAllProducts();
        platform::DialogService::setInterceptorForTesting ({});
    }

    Bellwyn& tool() { return *static_cast<Bellwyn*> (mgr.getOrCreateProduct (Bellwyn::productCode)); }
    // Valid only while the window is open: after onClose getGadget() gives null.
    BwyGadget& window() { return *tool().getGadget(); }
    BwyLayoutScriptEditor& editor() { return window().getEditor(); }

    // The window in a test window of its own, the editor focused with its caret at the end.
    GestureDriver& drive()
    {
        window().removeFromDesktop();
        driver = std::make_unique<GestureDriver> (window());
        driver->click (editor().getBounds().getCentre().toFloat());
        // The click puts the caret wherever the middle of the editor falls, so it is moved to make
        // typed text append.
        editor().moveCaretToEnd();
        return *driver;
    }

    juce::StringArray sentScripts() const
    {
        // One line per sent action, so a comparison checks number, order and arguments together.
        juce::StringArray methods;
        for (const auto& s : sender.sent)
            methods.add (s.method + " " + juce::JSON::toString (s.arg, true));
        return methods;
    }

    static juce::String applied (const juce::String& script)
    {
        // The expected text uses the tool's own conversion, so these tests check which script is
        // sent and not how it is split.
        return "applyLayoutScript " + juce::JSON::toString (BwyActions::ApplyLayoutScript::layoutScriptToVar (script), true);
    }

    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    // Built from sender and registry, which are therefore declared above it and destroyed after
    // it.
    ProductMgr mgr { sender, registry };
    juce::StringArray alerts;
    std::unique_ptr<GestureDriver> driver;
};
} // namespace bwy_gadget_test

using bwy_gadget_test::BwyGadgetTest;

TEST_F (BwyGadgetTest, TheWindowShowsTheScriptUnderItsCaptionWithApplyBelow)
{
    ASSERT_NE (tool().getGadget(), nullptr);
    EXPECT_EQ (window().getWidth(), 450);
    EXPECT_EQ (window().getHeight(), 230);
    EXPECT_TRUE (window().isOnDesktop());
    EXPECT_EQ (window().getName(), "Bellwyn");

    const auto client = window().getBodyClientArea().toNearestInt();
    // Of the client height, 50 pixels above hold the caption and 40 below the button, hence the
    // 90.
    EXPECT_EQ (editor().getBounds(), client.withTrimmedTop (50).withHeight (client.getHeight() - 90));
    EXPECT_EQ (window().getApplyButton().getBounds(), editor().getBounds().withY (editor().getBottom()).withHeight (40));
    EXPECT_EQ (window().getApplyButton().text, "Apply");

    EXPECT_EQ (editor().getText(), "8a3 - 14a2");
    EXPECT_TRUE (editor().isMultiLine());
    EXPECT_EQ (editor().getFont().getTypefaceName(), platform::FontFamilyMap::resolve ("Courier New"));
    EXPECT_EQ (editor().getFont().getTypefaceName(), "Liberation Mono");
    EXPECT_FLOAT_EQ (editor().getFont().getHeight(), 14.0f);

    // The state's script shows at once; the user's typing is not written back.
    BwyState (tool().getState()).setLayoutScript ("3a3");
    EXPECT_EQ (editor().getText(), "3a3");
    // The true asks for the change message that typing would cause, so a listener writing back to
    // the state would show up in the next check.
    editor().setText ("4a1", true);
    EXPECT_EQ (BwyState (tool().getState()).getLayoutScript(), "3a3");

    BwyState (tool().getState()).setLayoutScript ("8a3 - 14a2");
    const auto picture = window().createComponentSnapshot (window().getLocalBounds());
    quill::test::saveArtifact (picture, "bwy-window");
    // The caption is drawn in near-black on the orange body, right-aligned above the editor.
    const auto caption = juce::Rectangle<int> (client.getRight() - 140, client.getY(), 140, 40);
    EXPECT_GT (quill::test::countPixels (picture, caption, [] (juce::Colour c) { return c.getBrightness() < 0.2f; }), 40);
}

TEST_F (BwyGadgetTest, ReturnAndApplySendTheTextShiftReturnStartsALine)
{
    auto& gestures = drive();
    EXPECT_TRUE (editor().hasKeyboardFocus (false));

    gestures.key (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (sentScripts(), juce::StringArray ({ applied ("8a3 - 14a2") }));
    EXPECT_EQ (editor().getText(), "8a3 - 14a2") << "Return adds no line";

    sender.sent.clear();
    gestures.key (juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0));
    EXPECT_TRUE (sender.sent.empty());
    EXPECT_EQ (editor().getText(), "8a3 - 14a2\n");
    // Key code 0 with just a text character makes each press plain typing.
    for (const auto c : juce::String ("20a1"))
        gestures.key (juce::KeyPress (0, {}, c));
    EXPECT_EQ (editor().getText(), "8a3 - 14a2\n20a1");

    gestures.click (window().getApplyButton().getBounds().getCentre().toFloat());
    // The whole text goes out, line break included; the break separates pages as the hyphen does.
    EXPECT_EQ (sentScripts(), juce::StringArray ({ applied ("8a3 - 14a2\n20a1") }));
    EXPECT_TRUE (alerts.isEmpty());
}

TEST_F (BwyGadgetTest, AScriptThatCannotBeReadIsShownAndNotSent)
{
    auto& gestures = drive();
    editor().setText ("8a3 - 14");
    editor().moveCaretToEnd();
    gestures.key (juce::KeyPress (juce::KeyPress::returnKey));
    gestures.click (window().getApplyButton().getBounds().getCentre().toFloat());
    EXPECT_TRUE (sender.sent.empty());
    // 8a3 is read as page 1, so the error names page 2. Return and the button each raise the alert
    // once, and the readable first page is not sent alone.
    EXPECT_EQ (alerts, juce::StringArray ({ "Could not recognize syntax of page 2: '14'. Remember to use [Last bar]a[SystemCount]",
                                            "Could not recognize syntax of page 2: '14'. Remember to use [Last bar]a[SystemCount]" }));
}

TEST_F (BwyGadgetTest, TheCloseButtonTakesTheWindowAfterItsClick)
{
    auto* shown = tool().getGadget();
    // Turns null when the component is deleted, which lets the test tell a window the tool has let
    // go of from one that is gone.
    juce::Component::SafePointer<juce::Component> watch (shown);
    ASSERT_TRUE (shown->onClose != nullptr);
    // The callback is a member of the window, so deleting the window at once would destroy the
    // function while it runs. The tool drops its pointer now and the deletion follows from the
    // message loop.
    shown->onClose();
    EXPECT_EQ (tool().getGadget(), nullptr);
    EXPECT_NE (watch.getComponent(), nullptr) << "the window outlives the click that closed it";
    quill::test::pumpMessagesUntil ([&] { return watch.getComponent() == nullptr; }, 2000);
    EXPECT_EQ (watch.getComponent(), nullptr);
}
} // namespace
} // namespace bwy
