/*
 * Works the transpose drawer's widget with simulated mouse and keyboard input and checks what
 * reaches its state. A click on the key turns its label into a text field; Return or a press
 * elsewhere writes the key in a uniform spelling, and Escape drops the edit. Focus and the end of
 * an edit come through posted messages, so the helpers wait for the focus before typing and for
 * the edit to end after a key. The choice buttons work in pairs that follow the state, whether a
 * click or other code wrote it.
 */
#include "products/sdq/TransposeWidget.h"
#include "support/GestureDriver.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace sdq
{
namespace
{
namespace transpose_widget_test
{
using quill::test::GestureDriver;

struct TransposeWidgetTest : ::testing::Test
{
    // Declared before the widget, which is built on it, and so destroyed after it.
    SdqState state;
    TransposeWidget widget { state };

    TransposeWidgetTest() { widget.setSize (220, 260); }

    FluteKeyEditor& keys() { return widget.getKeyEditor(); }
    juce::String storedKey() const { return state.getTree()[SdqState::transposeFluteKey].toString(); }

    // A component's bounds are in its parent's coordinates, so they are converted from there; this
    // also holds for buttons nested deeper in the widget.
    juce::Point<float> centreOf (juce::Component& c) { return widget.getLocalArea (c.getParentComponent(), c.getBounds()).toFloat().getCentre(); }

    // Presses the key, waits until the field has the focus and types the text over the selection.
    void startTyping (GestureDriver& driver, const juce::String& text)
    {
        driver.click (centreOf (keys()));
        ASSERT_TRUE (keys().isEditing());
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return keys().getTextEditor().hasKeyboardFocus (false); }, 2000));
        keys().getTextEditor().insertTextAtCaret (text);
    }

    // The field reports Return and Escape through posted messages.
    void pressKey (GestureDriver& driver, int keyCode)
    {
        EXPECT_TRUE (driver.key (juce::KeyPress (keyCode)));
        EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! keys().isEditing(); }, 2000));
    }
};

// The letter is put in upper case, and a missing octave or octave 0 becomes 4: "g" gives G4 and
// "f#0" gives F#4. Text that names no note, such as "x", gives C4, while an empty field gives F#4.
// The cases share one widget, so each edit starts from the key the previous one stored.
TEST_F (TransposeWidgetTest, TheTypedKeyIsStoredAsAPitchWithOctave)
{
    GestureDriver driver (widget);
    const std::pair<const char*, const char*> cases[] {
        { "g", "G4" }, { "", "F#4" }, { "c#5", "C#5" }, { "x", "C4" }, { "f#0", "F#4" }, { "bb3", "Bb3" }, { "Bb3", "Bb3" },
    };
    for (const auto& [typed, stored] : cases)
    {
        startTyping (driver, typed);
        // Typing nothing would not show that the old key is gone, so the field is emptied outright
        // before Return.
        if (juce::String (typed).isEmpty())
            keys().getTextEditor().clear();
        pressKey (driver, juce::KeyPress::returnKey);
        EXPECT_EQ (storedKey(), stored) << typed;
        EXPECT_FALSE (keys().isEditing());
        EXPECT_TRUE (keys().getLabel().isVisible());
        EXPECT_FALSE (keys().getTextEditor().isVisible());
        quill::test::pumpMessagesFor (50); // the posted focus loss finds editing over
        EXPECT_EQ (storedKey(), stored) << typed;
    }
}

TEST_F (TransposeWidgetTest, EscapeKeepsTheStoredKey)
{
    state.setTransposeFluteKey ("A4");
    GestureDriver driver (widget);
    startTyping (driver, "c5");
    pressKey (driver, juce::KeyPress::escapeKey);
    // Gives a late loss of focus time to arrive; if it still committed, C5 would replace A4.
    quill::test::pumpMessagesFor (100);
    EXPECT_EQ (storedKey(), "A4");
    EXPECT_FALSE (keys().isEditing());
    EXPECT_TRUE (keys().getLabel().isVisible());
}

TEST_F (TransposeWidgetTest, TransposeDuringAnEditSendsTheEditedKey)
{
    GestureDriver driver (widget);
    // A text that no key can have tells a callback that never ran from one that found an empty
    // key.
    juce::String keyWhenAsked = "(not asked)";
    widget.onTranspose = [&] { keyWhenAsked = storedKey(); };
    startTyping (driver, "e4");
    // The press on the button has to end the edit before onTranspose runs; in the other order the
    // callback would read the key from before the edit.
    driver.click (centreOf (widget.getTransposeButton()));
    EXPECT_EQ (keyWhenAsked, "E4");
}

TEST_F (TransposeWidgetTest, APressElsewhereInTheApplicationCommits)
{
    juce::Component elsewhere;
    elsewhere.setSize (50, 50);
    // A component outside the widget, so the commit cannot depend on the widget itself receiving
    // the press.
    GestureDriver other (elsewhere, { 600, 60 });
    GestureDriver driver (widget);
    startTyping (driver, "d5");
    // A press inside the key's own field changes nothing.
    driver.click (centreOf (keys()));
    EXPECT_TRUE (keys().isEditing());
    other.click ({ 25.0f, 25.0f });
    EXPECT_EQ (storedKey(), "D5");
    EXPECT_FALSE (keys().isEditing());
}

TEST_F (TransposeWidgetTest, ChoicesWriteTheStateAndLightExactlyOne)
{
    GestureDriver driver (widget);
    // Each pair begins with the choice that is not the default, so its first click has to change
    // the state.
    const struct
    {
        GadgetButton& button;
        juce::Identifier key;
        juce::var written;
        GadgetButton& other;
    } rows[] {
        { widget.getNewStaffButton(), SdqState::transposeIntoNewPart, 1, widget.getSameStaffButton() },
        { widget.getSameStaffButton(), SdqState::transposeIntoNewPart, 0, widget.getNewStaffButton() },
        { widget.getConcertButton(), SdqState::transposeDirection, "Concert", widget.getNakaiTabButton() },
        { widget.getNakaiTabButton(), SdqState::transposeDirection, "NakaiTab", widget.getConcertButton() },
    };
    // Fresh: "Same staff" and "Nakai Tab" lit.
    EXPECT_TRUE (widget.getSameStaffButton().isPressed());
    EXPECT_FALSE (widget.getNewStaffButton().isPressed());
    EXPECT_TRUE (widget.getNakaiTabButton().isPressed());
    EXPECT_FALSE (widget.getConcertButton().isPressed());
    // The second click falls on a button that is already lit, which must stay lit and not toggle
    // off.
    for (const auto& r : rows)
        for (int twice = 0; twice < 2; ++twice)
        {
            driver.click (centreOf (r.button));
            EXPECT_EQ (state.getTree()[r.key], r.written) << r.button.text;
            EXPECT_TRUE (r.button.isPressed()) << r.button.text;
            EXPECT_FALSE (r.other.isPressed()) << r.button.text;
        }

    // Written elsewhere: the buttons follow.
    state.getTree().setProperty (SdqState::transposeIntoNewPart, true, nullptr);
    // The state was given a bool here, not the table's number 1, and the button lights for it as
    // well.
    EXPECT_TRUE (widget.getNewStaffButton().isPressed());
    EXPECT_FALSE (widget.getSameStaffButton().isPressed());
}

TEST_F (TransposeWidgetTest, IsLaidOutInRows)
{
    // Margins of 10 leave 200 of the 220 px: two halves of 100 for the paired buttons, and the 60
    // px key field ends at the right margin, 150 + 60 = 210.
    EXPECT_EQ (keys().getBounds(), juce::Rectangle<int> (150, 35, 60, 25));
    EXPECT_EQ (widget.getConcertButton().getBounds(), juce::Rectangle<int> (10, 95, 100, 25));
    EXPECT_EQ (widget.getNakaiTabButton().getBounds(), juce::Rectangle<int> (110, 95, 100, 25));
    EXPECT_EQ (widget.getNewStaffButton().getBounds(), juce::Rectangle<int> (110, 155, 100, 25));
    EXPECT_EQ (widget.getTransposeButton().getBounds(), juce::Rectangle<int> (60, 210, 100, 40));
    widget.setSize (41, 260); // inner 21: halves of 10, buttons 11 wide
    // The key field shrinks from 60 to the 21 px there are. The right-hand button starts at 10 +
    // 10 = 20 and takes the odd pixel, so it still ends at the margin, 31.
    EXPECT_EQ (keys().getBounds(), juce::Rectangle<int> (10, 35, 21, 25));
    EXPECT_EQ (widget.getNakaiTabButton().getBounds(), juce::Rectangle<int> (20, 95, 11, 25));
}
} // namespace transpose_widget_test
} // namespace
} // namespace sdq
