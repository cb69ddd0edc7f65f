/*
 * Runs the Ostrolin tool inside a real product manager, with a capturing sender in place of the
 * host, so a test reads the calls the tool sends and hands it replies by index. The tool's state
 * tree links the parts: moving the window, turning a knob or setting a weight goes through it, and
 * a reopened window takes its position from it. The base fixture also records dialog texts and can
 * restart the manager, after which only the saved state file carries the position over. The window
 * fixture adds a known starting position for the layout, mouse and screenshot tests.
 */
#include "engine/gadget/GadgetCloseButton.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/platform/DialogService.h"
#include "products/otq/Ostrolin.h"
#include "support/CapturingKitSender.h"
#include "support/Pixels.h"
#include "support/PropertyNames.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace otq
{
namespace
{
namespace ostrolin_gui_test
{
using platform::DialogService;

// C7 in bar 1, F in bar 2 (both 4/4) on staff 3, and staff 5 selected below it with no chord.
const char* const twoBarReply = R"({"barList": [{"barNumber": 1, "length": 1024}, {"barNumber": 2, "length": 1024}],
  "staffList": [
    {"staffNum": 3, "staffBarList": [
      {"barNumber": 1, "chordList": [{"pos": 0, "name": "C7", "chromaticBass": 48, "diatonicBass": 28, "diatonicRoot": 28,
                                      "chromaticRoot": 48, "pitchList": ["48", "52", "55", "58"], "suffixList": ["7"]}]},
      {"barNumber": 2, "chordList": [{"pos": 0, "name": "F", "chromaticBass": 53, "diatonicBass": 31, "diatonicRoot": 31,
                                      "chromaticRoot": 53, "pitchList": ["53", "57", "60"], "suffixList": ["maj"]}]}]},
    {"staffNum": 5, "staffBarList": [{"barNumber": 1, "chordList": []}, {"barNumber": 2, "chordList": []}]}]})";

// With weights (1, 0, 0) every jump goes to the closest chord tone: C3 E3 C3 G3 | F3, each
// spelt from its chord. Only staff 3 is listed.
const char* const expectedWrite = R"({"score": {"staffList": [{"staffNum": 3, "staffBarList": [
  {"barNumber": 1, "noteList": [
    {"position": 0, "duration": 256, "pitch": 48, "diatonicPitch": 28, "info": "StaffPitch:C3"},
    {"position": 256, "duration": 256, "pitch": 52, "diatonicPitch": 30, "info": "StaffPitch:E3"},
    {"position": 512, "duration": 256, "pitch": 48, "diatonicPitch": 28, "info": "StaffPitch:C3"},
    {"position": 768, "duration": 256, "pitch": 55, "diatonicPitch": 32, "info": "StaffPitch:G3"}]},
  {"barNumber": 2, "noteList": [
    {"position": 0, "duration": 256, "pitch": 53, "diatonicPitch": 31, "info": "StaffPitch:F3"}]}]}]}})";

struct OstrolinTest : ::testing::Test
{
    // The interceptor answers at once, so a dialog never blocks a test waiting for a user. It
    // captures this and writes to alerts, so it must not outlive the fixture.
    OstrolinTest()
    {
        DialogService::setInterceptorForTesting ([this] (const DialogService::Request& request) {
            alerts.add (request.message);
            return DialogService::Answer::confirmed;
        });
    }

    ~OstrolinTest() override
    {
        // The manager goes first, while the sender, the registry and the dialog interceptor still
        // exist, so a dialog raised during teardown is still caught. The state file is deleted
        // last, so one saved while the tool goes down does not leak its position or weights into
        // the next test.
        mgr.reset();
        DialogService::setInterceptorForTesting ({});
        stateFile.deleteFile();
    }

    // Creates the tool on first use and returns the same one afterwards. A reference kept from
    // before restart() is dangling, so tests call this again each time. The cast is unchecked and
    // relies on the product code belonging to Ostrolin.
    Ostrolin& tool() { return *static_cast<Ostrolin*> (mgr->getOrCreateProduct (Ostrolin::productCode)); }
    quill::test::CapturingActionSender& sent() { return sender.capture; }

    // The tool destroyed as the application quits, and made again as at the next start.
    void restart()
    {
        // The assignment below builds the new manager before it destroys the old one, so for a
        // moment both exist. Shutting the products down first ends the old tool before its
        // successor can be made.
        mgr->shutDownAllProducts();
        mgr = std::make_unique<ProductMgr> (sender, registry);
    }

    int windowsNamedOstrolin() const
    {
        // Looks at the desktop rather than at the tool, so it also finds a window the tool has
        // lost track of. A closed window that is hidden but not yet deleted is not counted.
        int count = 0;
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* c = juce::Desktop::getInstance().getComponent (i); c->getName() == "Ostrolin" && c->isVisible())
                ++count;
        return count;
    }

    static GadgetCloseButton* closeButtonOf (juce::Component& window)
    {
        // Searches direct children only; a button nested deeper gives nullptr, which the caller
        // must check.
        for (auto* child : window.getChildren())
            if (auto* b = dynamic_cast<GadgetCloseButton*> (child))
                return b;
        return nullptr;
    }

    void setWeights (float closest, float fifth, float octave)
    {
        // A ValueTree copy shares its data with the original, so writing through this local
        // changes the tool's own state. The null argument means no undo manager records the
        // change.
        auto state = tool().getState();
        state.setProperty (IDs::jumpToClosestWeight, closest, nullptr);
        state.setProperty (IDs::jumpToFifthWeight, fifth, nullptr);
        state.setProperty (IDs::jumpToOctaveWeight, octave, nullptr);
    }

    // The sender and the registry are declared before the manager because its initialiser takes
    // them, and because members are destroyed in reverse order, so both outlive it.
    quill::test::CapturingKitSender sender;
    ProductRegistry registry;
    std::unique_ptr<ProductMgr> mgr = std::make_unique<ProductMgr> (sender, registry);
    juce::StringArray alerts;
    juce::File stateFile = quill::test::getTempFolder().getChildFile ("Ostrolin/state.xml");
};

TEST_F (OstrolinTest, FirstStartCentresTheWindowAndDrawsWithTheDefaultWeights)
{
    tool().processHostMessageStr ("USER_TRIGGER", "");
    auto* window = tool().getGadget();
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isOnDesktop());
    EXPECT_TRUE (window->isAlwaysOnTop());
    EXPECT_EQ (window->getName(), "Ostrolin");
    EXPECT_EQ (window->getWidth(), 210);
    EXPECT_EQ (window->getHeight(), 316);
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // One pixel of slack covers integer rounding when the screen area has an odd width or height.
    EXPECT_LE (window->getBounds().getCentre().getDistanceFrom (screen.getCentre()), 1);

    // Nothing was written as a default; the generator takes 0.5, 1.0, 1.0. Drawing x = 0.21
    // of the sum 2.5 lands on the fifth (with a third weight of 1.0 it would be the closest),
    // x = 0.61 on the octave (with all weights 1.0 it would be the fifth).
    for (const auto* key : { &IDs::jumpToClosestWeight, &IDs::jumpToFifthWeight, &IDs::jumpToOctaveWeight })
        EXPECT_FALSE (tool().getState().hasProperty (*key)) << key->toString();
    // Scaled by the sum 2.5, the draws are 0.475, 0.525 and 1.525, just either side of the first
    // boundary at 0.5 and just past the second at 1.5. A small change to any default would
    // therefore move a draw into another range.
    const std::pair<float, OtqLine::JumpSize> draws[] { { 0.19f, OtqLine::JumpSize::Closest },
                                                        { 0.21f, OtqLine::JumpSize::Fifth },
                                                        { 0.61f, OtqLine::JumpSize::Octave } };
    for (const auto& [x, size] : draws)
    {
        // The init capture makes a plain copy, because C++17 does not let a lambda capture a
        // structured binding directly.
        tool().getLine().setRandomSource ([x = x] { return x; });
        EXPECT_EQ (tool().getLine().calculateJumpSize(), size) << x;
    }
}

TEST_F (OstrolinTest, AMovedWindowComesBackInPlaceAfterClosingAndAfterARestart)
{
    tool().openInterface ("");
    // A SafePointer turns null when its component is deleted, which lets the test tell a window
    // that is merely hidden from one that is gone.
    juce::Component::SafePointer<OtqGadget> window (tool().getGadget());
    window->setTopLeftPosition (123, 77);
    EXPECT_EQ ((int) tool().getState()[IDs::x], 123);
    EXPECT_EQ ((int) tool().getState()[IDs::y], 77);

    // The close button: the window goes, but only once its click has returned.
    auto* close = closeButtonOf (*window);
    ASSERT_NE (close, nullptr);
    close->mouseDown (quill::test::makeMouseEvent (*close, { 5, 5 }));
    close->mouseUp (quill::test::makeMouseEvent (*close, { 5, 5 }));
    // The tool drops its pointer at once, while the hidden window lives on until messages are
    // pumped. Deleting it straight away would destroy the button, a child of the window, while its
    // own mouseUp is still running.
    EXPECT_EQ (tool().getGadget(), nullptr);
    ASSERT_NE (window.getComponent(), nullptr);
    EXPECT_FALSE (window->isVisible());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return window == nullptr; }));

    tool().openInterface ("");
    ASSERT_NE (tool().getGadget(), nullptr);
    EXPECT_EQ (tool().getGadget()->getBounds(), juce::Rectangle<int> (123, 77, 210, 316));

    // The old state tree goes with the tool, so the position checked after this can only have come
    // from the state file.
    restart();
    EXPECT_TRUE (stateFile.existsAsFile());
    tool().openInterface ("");
    ASSERT_NE (tool().getGadget(), nullptr);
    EXPECT_EQ (tool().getGadget()->getBounds(), juce::Rectangle<int> (123, 77, 210, 316));
}

TEST_F (OstrolinTest, OpeningTwiceGivesOneWindow)
{
    tool().openInterface ("");
    auto* first = tool().getGadget();
    tool().openInterface ("");
    // The same pointer shows that the second call reused the window; the desktop count would
    // reveal a stray second one that getGadget() does not return.
    EXPECT_EQ (tool().getGadget(), first);
    EXPECT_EQ (windowsNamedOstrolin(), 1);
}

TEST_F (OstrolinTest, NoStaffSaysSoAndWritesNothing)
{
    // The two calls become requests 0 and 1, and each is answered separately below, which is why
    // the same alert is expected twice.
    tool().fetchAndWrite();
    tool().fetchAndWrite(); // a second press before the reply asks again
    ASSERT_EQ (sent().methods(), juce::StringArray ({ "fetch", "fetch" }));
    EXPECT_EQ (sender.internalNames, juce::StringArray ({ "Ostrolin", "Ostrolin" }));
    EXPECT_FALSE (sent().requests[0].pressureLimited);
    EXPECT_TRUE (sent().requests[0].arg.isVoid());

    // A selection that is no passage, then a passage without staves.
    ASSERT_TRUE (sent().reply (0, false));
    ASSERT_TRUE (sent().replyWithJson (1, R"({"barList": [{"barNumber": 1, "length": 1024}], "staffList": []})"));
    EXPECT_EQ (alerts, juce::StringArray ({ "Please select at least one staff", "Please select at least one staff" }));
    // Still only the two fetches: neither reply led to a write.
    EXPECT_EQ (sent().methods(), juce::StringArray ({ "fetch", "fetch" }));
}

TEST_F (OstrolinTest, ATwoBarReplyIsWrittenToTheFirstStaffOnly)
{
    setWeights (1, 0, 0);
    tool().fetchAndWrite();
    ASSERT_TRUE (sent().replyWithJson (0, twoBarReply));

    ASSERT_EQ (sent().methods(), juce::StringArray ({ "fetch", "write" }));
    // Request 0 is the fetch, so the write caused by its reply is request 1. Take this reference
    // only after replying, when the entry exists.
    const auto& write = sent().requests[1];
    EXPECT_FALSE (write.pressureLimited);
    EXPECT_FALSE (write.onResponse);
    // The one-line text keeps the keys in their order, so equal texts mean equal order too.
    EXPECT_EQ (write.argJson, juce::JSON::toString (juce::JSON::parse (expectedWrite), true, 15));
    EXPECT_TRUE (alerts.isEmpty());
}

struct OstrolinWindowTest : OstrolinTest
{
    OtqGadget& openWindow()
    {
        // With a position already in the state, the window opens there instead of centred on the
        // screen, so the drag and screenshot tests do not depend on the display size.
        auto state = tool().getState();
        state.setProperty (IDs::x, 100, nullptr);
        state.setProperty (IDs::y, 100, nullptr);
        tool().openInterface ("");
        return *tool().getGadget();
    }
};

TEST_F (OstrolinWindowTest, KnobsFollowTheStateBothWays)
{
    auto& window = openWindow();
    auto& head = window.getHead();
    GadgetKnob* knobs[] { &head.getThirdKnob(), &head.getFifthKnob(), &head.getOctaveKnob() };
    const juce::Identifier* keys[] { &IDs::jumpToClosestWeight, &IDs::jumpToFifthWeight, &IDs::jumpToOctaveWeight };
    const juce::Rectangle<int> bounds[] { { 8, 10, 35, 35 }, { 53, 10, 35, 35 }, { 98, 10, 35, 35 } };

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (keys[i]->toString());
        EXPECT_EQ (knobs[i]->getBounds(), bounds[i]);
        EXPECT_FLOAT_EQ (knobs[i]->getValue(), 1.0f);

        // The knob is read right after the state changes, with no message pumping, so the update
        // has to be synchronous.
        tool().getState().setProperty (*keys[i], 0.25, nullptr);
        EXPECT_FLOAT_EQ (knobs[i]->getValue(), 0.25f);

        // A drag straight up is the middle of the sweep.
        knobs[i]->mouseDrag (quill::test::makeMouseEvent (*knobs[i], { 17.5f, 0.0f }));
        EXPECT_NEAR ((double) tool().getState()[*keys[i]], 0.5, 1e-6);
        EXPECT_FLOAT_EQ (knobs[i]->getValue(), 0.5f);
    }
}

TEST_F (OstrolinWindowTest, DraggingTheBodyMovesTheWindowAndTheMainButtonFetches)
{
    auto& window = openWindow();
    auto& body = window.getBody();
    EXPECT_EQ (body.getBounds(), juce::Rectangle<int> (0, 100, 200, 206));
    EXPECT_EQ (body.getMainButton().getBounds(), juce::Rectangle<int> (40, 58, 200, 206));

    // The window listens to its body's mouse.
    window.mouseDown (quill::test::makeMouseEvent (body, { 20, 20 }));
    for (int step = 1; step <= 3; ++step)
    {
        // Positions are relative to the body: the press was at (20, 20) and the first step is at
        // (30, 25). The state must match the window after every step, not just at the end of the
        // drag.
        window.mouseDrag (quill::test::makeMouseEvent (body, { 20.0f + 10.0f * (float) step, 20.0f + 5.0f * (float) step }));
        EXPECT_EQ ((int) tool().getState()[IDs::x], window.getScreenX());
        EXPECT_EQ ((int) tool().getState()[IDs::y], window.getScreenY());
    }
    // Without this the loop would also pass for a window that never moved, since the state and the
    // screen position would both stay at 100.
    EXPECT_NE (window.getScreenX(), 100);

    auto& button = body.getMainButton();
    // With the body at y 100 and the button at (40, 58) inside it, this press is at (100, 218) in
    // the window.
    button.mouseDown (quill::test::makeMouseEvent (button, { 60, 60 }));
    button.mouseUp (quill::test::makeMouseEvent (button, { 60, 60 }));
    EXPECT_EQ (sent().methods(), juce::StringArray ({ "fetch" }));
}

TEST_F (OstrolinWindowTest, Screenshot)
{
    auto& window = openWindow();
    tool().getState().setProperty (IDs::jumpToClosestWeight, 0.2, nullptr);
    tool().getState().setProperty (IDs::jumpToFifthWeight, 0.6, nullptr);
    // The margin of 10 shifts window coordinates in the image by 10. The sampled point (150, 45)
    // lies right of the last knob, which ends at 98 + 35 = 133, and above the body, which starts
    // at 100.
    const auto area = window.getScreenBounds().expanded (10);
    juce::Image shot;
    // The green head and the body's green face (waiting for the screen, as the machine may be busy).
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] {
        // Each poll replaces the image, so the last capture is saved even when the wait times out;
        // the check is an EXPECT so that the test goes on to save it.
        shot = quill::test::captureScreen (area);
        return shot.isValid() && shot.getPixelAt (10 + 150, 10 + 45).getGreen() > shot.getPixelAt (10 + 150, 10 + 45).getRed() + 40;
    }, 5000));
    quill::test::saveArtifact (shot, "walking-bass");
}
} // namespace ostrolin_gui_test
} // namespace
} // namespace otq
