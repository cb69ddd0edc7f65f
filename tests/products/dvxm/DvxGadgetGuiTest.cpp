// The key modulation window on the real tool: its buttons and toggles write the tool's state
// or send the tool's requests, its layout, and its place on the screen kept between openings.
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "products/dvxm/Drumlish.h"
#include "support/CloseButtonPress.h"
#include "support/FakeActionSender.h"
#include "support/GadgetButtonClick.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace dvxm
{
namespace
{
namespace dvx_gadget_gui_test
{
using Type = music::Interval::Type;

// Members are initialised in the order declared, and the manager is built from the sender and the
// registry, so it has to come after both. Destruction runs the other way, so the manager goes
// before the two objects it was given.
struct DvxGadgetGuiTest : ::testing::Test
{
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };

    void TearDown() override
    {
        // Shutting down comes first, so that a state file written on the way out is deleted too
        // and the next test starts without a stored position or mode.
        mgr.shutDownAllProducts();
        quill::test::getTempFolder().getChildFile ("Drumlish/state.xml").deleteFile();
    }

    // The cast is unchecked: it relies on this product code belonging to Drumlish.
    Drumlish& tool() { return *static_cast<Drumlish*> (mgr.getOrCreateProduct (Drumlish::productCode)); }

    // Opens the window as the host's menu entry does, over a passage in A major.
    DvxGadgetBody& open()
    {
        tool().processHostMessageStr ("USER_TRIGGER", R"({"srcKeyName":"A","srcKeyIsMajor":1,})");
        auto* gadget = tool().getGadget();
        // The method returns a reference and so cannot use a fatal assertion, which needs a void
        // function. The exception ends the test as failed instead of dereferencing null.
        if (gadget == nullptr)
            throw std::runtime_error ("no window");
        return gadget->getBody();
    }

    juce::ValueTree state() { return tool().getState(); }

    // Gives an empty string when nothing has been sent, since back() on an empty container is
    // undefined.
    juce::String lastArg() const { return sender.sent.empty() ? juce::String() : juce::JSON::toString (sender.sent.back().arg, true); }
};

// Enabled and lit, top to bottom: Aug, Maj, Perfect, min, Dim.
juce::String qualities (DvxIntervalTypeWidget& widget)
{
    juce::String s;
    // Each button adds two characters and a space: "eL" is enabled and lit, "-d" disabled and
    // dark. The last space is trimmed so that the expected strings can end at a letter.
    for (auto type : DvxIntervalTypeWidget::types)
    {
        auto& b = widget.getButton (type);
        s << (b.enabled ? "e" : "-") << (b.isPressed() ? "L" : "d") << " ";
    }
    return s.trimEnd();
}
} // namespace dvx_gadget_gui_test

using dvx_gadget_gui_test::DvxGadgetGuiTest;
using dvx_gadget_gui_test::Type;

TEST_F (DvxGadgetGuiTest, KeyModeDisablesTheQualitiesAndOffersMinorKeys)
{
    auto& body = open();
    auto& qualityWidget = body.getIntervalTypeWidget();
    EXPECT_EQ (dvx_gadget_gui_test::qualities (qualityWidget), "-d -d -d -d -d");
    EXPECT_TRUE (body.getMinorButton().enabled);
    // The dial goes up in fifths from C at the top: C 0, G 1, D 2, A 3.
    EXPECT_EQ (body.getKnob().getSelectedOption(), 3); // A, the passage's key

    quill::test::clickGadgetButton (body.getMinorButton());
    EXPECT_EQ (state()[dvx::IDs::knobKeyType].toString(), "Minor");
    EXPECT_TRUE (body.getMinorButton().isPressed());
    EXPECT_EQ (body.getKnob().getOptionLabel (3), "Am");
    quill::test::clickGadgetButton (body.getMinorButton());
    EXPECT_EQ (state()[dvx::IDs::knobKeyType].toString(), "Major");
    EXPECT_FALSE (body.getMinorButton().isPressed());

    // A press on a quality does nothing while they are disabled.
    quill::test::clickGadgetButton (qualityWidget.getButton (Type::Aug));
    // An accepted press would have written this property, as the Aug press in the next test does,
    // so its absence shows that the click was ignored.
    EXPECT_FALSE (state().hasProperty (DvxState::lastPressedInterval));
}

TEST_F (DvxGadgetGuiTest, ByIntervalClearsTheIntervalFirstAndTheQualitiesFollowIt)
{
    auto& body = open();
    auto& qualityWidget = body.getIntervalTypeWidget();
    // Put in while still in key mode, so that the switch has something to clear; without it the
    // check for a missing interval would pass by itself.
    state().setProperty (DvxState::selectedInterval, "Maj3", nullptr);

    quill::test::clickGadgetButton (body.getIntervalModeButton());
    EXPECT_EQ (state()[DvxState::transposingMode].toString(), "Interval");
    EXPECT_FALSE (state().hasProperty (DvxState::selectedInterval));
    EXPECT_TRUE (body.getIntervalModeButton().isPressed());
    EXPECT_FALSE (body.getMinorButton().enabled);
    EXPECT_EQ (body.getKnob().getSelectedOption(), 0);
    EXPECT_EQ (dvx_gadget_gui_test::qualities (qualityWidget), "-d -d -d -d -d");

    // The degree decides which qualities are offered: 1, 4 and 5 take Aug, Perfect and Dim, while
    // 3 and 7 take Aug, Maj, min and Dim. A minus sign changes nothing, so "-Min3" lights min just
    // as an upward third would.
    struct Case { const char* interval; const char* shown; };
    const Case cases[] {
        { "Per5", "ed -d eL -d ed" },
        { "-Min3", "ed ed -d eL ed" },
        { "Maj7", "ed eL -d ed ed" },
        { "Dim4", "ed -d ed -d eL" },
        { "Aug1", "eL -d ed -d ed" },
    };
    for (const auto& c : cases)
    {
        // No messages are pumped before the check, so the buttons have to show the new interval as
        // soon as the property is set.
        state().setProperty (DvxState::selectedInterval, c.interval, nullptr);
        EXPECT_EQ (dvx_gadget_gui_test::qualities (qualityWidget), c.shown) << c.interval;
    }

    // The loop ended on "Aug1", so a fifth is set again. The press swaps the quality and keeps the
    // degree: Per5 becomes Aug5, and the dial stays at option 5.
    state().setProperty (DvxState::selectedInterval, "Per5", nullptr);
    quill::test::clickGadgetButton (qualityWidget.getButton (Type::Aug));
    EXPECT_EQ (state()[DvxState::selectedInterval].toString(), "Aug5");
    // Kept apart from the selection because later drags of the dial take their quality from it.
    EXPECT_EQ (state()[DvxState::lastPressedInterval].toString(), "Aug5");
    EXPECT_EQ (dvx_gadget_gui_test::qualities (qualityWidget), "eL -d ed -d ed");
    EXPECT_EQ (body.getKnob().getSelectedOption(), 5);

    quill::test::clickGadgetButton (body.getIntervalModeButton());
    EXPECT_EQ (state()[DvxState::transposingMode].toString(), "Key");
    EXPECT_TRUE (body.getMinorButton().enabled);
    EXPECT_EQ (dvx_gadget_gui_test::qualities (qualityWidget), "-d -d -d -d -d");
}

TEST_F (DvxGadgetGuiTest, ButtonsSendTheirRequestsAndADiminishedSeventhGoesAsThree)
{
    auto& body = open();
    state().setProperty (DvxState::transposingMode, "Interval", nullptr);
    state().setProperty (DvxState::selectedInterval, "Min7", nullptr);
    quill::test::clickGadgetButton (body.getIntervalTypeWidget().getButton (Type::Dim));
    EXPECT_EQ (state()[DvxState::selectedInterval].toString(), "Dim7");

    // The buttons are held by reference, so the clicks reach the ones in the window.
    struct Case { GadgetButton& button; const char* subAction; };
    const Case cases[] {
        { body.getTransposeButton(), "TransposeMusic" },
        { body.getSignatureButton(), "InsertSignature" },
        { body.getPlayButton(), "Play" },
    };
    for (const auto& c : cases)
    {
        // Counted afresh for each button, so whatever was sent earlier does not matter and a click
        // that sends two requests fails.
        const auto before = sender.sent.size();
        quill::test::clickGadgetButton (c.button);
        ASSERT_EQ (sender.sent.size(), before + 1) << c.subAction;
        EXPECT_EQ (sender.sent.back().arg["subAction"].toString(), c.subAction);
        EXPECT_FALSE (c.button.isPressed()); // push buttons go dark on release
    }
    // The loop ended with Play, so Transpose is pressed again to make its request the last one
    // sent.
    quill::test::clickGadgetButton (body.getTransposeButton());
    const auto arg = sender.sent.back().arg;
    EXPECT_EQ (arg["mode"].toString(), "I");
    EXPECT_EQ (arg["itvType"].toString(), "3") << lastArg();
    // Dim7 goes out with degree 6, one less than its number.
    EXPECT_EQ (arg["itvDegree"].toString(), "6");
}

TEST_F (DvxGadgetGuiTest, LayoutOfTheBody)
{
    auto& body = open();
    EXPECT_EQ (body.getFrontBounds(), juce::Rectangle<float> (0.0f, 6.0f, 240.0f, 290.0f));
    struct Case { juce::Component& c; juce::Rectangle<int> box; };
    // Boxes are x, y, width, height within the parent. The minor button shares the dial's top left
    // corner, and Transpose ends at 140 + 90 = 230, 10 short of the front's width of 240.
    const Case cases[] {
        { body.getKnob(), { 10, 56, 160, 160 } },
        { body.getMinorButton(), { 10, 56, 30, 20 } },
        { body.getSignatureButton(), { 10, 246, 90, 40 } },
        { body.getTransposeButton(), { 140, 246, 90, 40 } },
        { body.getIntervalModeButton(), { 180, 60, 50, 20 } },
        { body.getIntervalTypeWidget(), { 180, 100, 50, 75 } },
        { body.getPlayButton(), { 180, 190, 50, 20 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.c.getBounds(), c.box) << c.box.toString();
    // Measured within the widget: Dim is the last of five rows of 15, so it starts at 4 * 15 = 60
    // and ends at the widget's height of 75.
    EXPECT_EQ (body.getIntervalTypeWidget().getButton (Type::Dim).getBounds(), juce::Rectangle<int> (0, 60, 50, 15));
}

TEST_F (DvxGadgetGuiTest, AMovedWindowReopensWhereItWas)
{
    auto& desktop = juce::Desktop::getInstance();
    // Taken before opening, so that the wait after closing can tell when the window is really
    // gone.
    const auto windowsBefore = desktop.getNumComponents();
    open();
    auto* gadget = tool().getGadget();
    EXPECT_EQ (gadget->getWidth(), 250);
    EXPECT_EQ (gadget->getHeight(), 336);
    gadget->setTopLeftPosition (123, 77);
    // Compared with where the window reports itself, not with 123 and 77, so a position adjusted
    // by the desktop still matches.
    EXPECT_EQ ((int) state()[DvxState::x], gadget->getScreenX());
    EXPECT_EQ ((int) state()[DvxState::y], gadget->getScreenY());
    // Copied now, because the gadget pointer must not be used once the window is closed.
    const auto where = gadget->getScreenPosition();

    ASSERT_TRUE (quill::test::pressCloseButton (*gadget));
    // The window is deleted once the click has returned.
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return desktop.getNumComponents() == windowsBefore; }));
    EXPECT_EQ (tool().getGadget(), nullptr);
    open();
    // The gadget is fetched again, as this is a new window; its place can only have come from what
    // was kept.
    EXPECT_EQ (tool().getGadget()->getScreenPosition(), where);
}
} // namespace
} // namespace dvxm
