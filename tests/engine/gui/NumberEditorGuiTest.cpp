/*
 * Drives a number field with arrow keys and typed text in its integer and semitone modes. Each
 * table row gets an editor of its own, set up by configure, so no text or limit carries over to
 * the next row. A key step is judged by the resulting text and, where that changed, by a change
 * notice. At the end one editor is switched between modes to show that the old limits are
 * replaced.
 */
#include "engine/gui/NumberEditor.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace number_editor_gui_test
{
namespace
{
const auto up = juce::KeyPress (juce::KeyPress::upKey);
const auto down = juce::KeyPress (juce::KeyPress::downKey);
const auto shiftUp = juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys::shiftModifier, 0);

juce::String twoDecimals (float x) { return juce::String (x, 2); }

enum class Mode { fresh, integer0to127, semitone, semitoneWithoutFormatter };

void configure (gui::NumberEditor& editor, Mode setup)
{
    switch (setup)
    {
        // Leaves the editor as constructed, so the rows with this mode test the defaults.
        case Mode::fresh: break;
        case Mode::integer0to127: editor.configureIntegerMode (0, 127); break;
        case Mode::semitone: editor.configureSemitoneMode (-2.0f, 2.0f, 0.01f, twoDecimals); break;
        case Mode::semitoneWithoutFormatter: editor.configureSemitoneMode (-2.0f, 2.0f, 0.01f, nullptr); break;
    }
}
} // namespace

TEST (NumberEditorTest, TheArrowKeysStepTheNumberWithinTheRange)
{
    struct Case
    {
        Mode setup;
        const char* text;
        juce::KeyPress key;
        const char* expected;
    };
    // From 200 in the range 0 to 127, up is held at 127 but down gives 199, not the maximum. In
    // semitone mode 1.995 + 0.01 would be 2.005 and stops at 2.00. Without a formatter the text
    // stays as it is.
    const Case cases[] {
        { Mode::fresh, "127", up, "127" },
        { Mode::fresh, "0", down, "0" },
        { Mode::fresh, "5", up, "6" },
        { Mode::fresh, "5", down, "4" },
        { Mode::integer0to127, "200", up, "127" },
        { Mode::integer0to127, "200", down, "199" },
        { Mode::fresh, "", up, "1" },
        { Mode::fresh, "5", shiftUp, "5" }, // arrows count only without modifiers
        { Mode::semitone, "1.995", up, "2.00" },
        { Mode::semitone, "-1.995", down, "-2.00" },
        { Mode::semitone, "0.5", up, "0.51" },
        { Mode::semitone, "0.5", down, "0.49" },
        { Mode::semitone, "0.5", shiftUp, "0.5" },
        { Mode::semitoneWithoutFormatter, "0.5", up, "0.5" },
    };

    for (const auto& c : cases)
    {
        gui::NumberEditor editor;
        configure (editor, c.setup);
        // Passing false suppresses the change notice, so one counted below comes from the key
        // press.
        editor.setText (c.text, false);
        int notifications = 0;
        editor.onTextChange = [&notifications] { ++notifications; };

        editor.keyPressed (c.key);
        EXPECT_EQ (editor.getText(), c.expected) << c.text << " " << c.key.getTextDescription();

        const bool changed = juce::String (c.text) != c.expected;
        if (changed)
        {
            // The notice may arrive after keyPressed has returned, so messages are pumped until it
            // is there or the limit of 1000 is reached.
            EXPECT_TRUE (quill::test::pumpMessagesUntil ([&notifications] { return notifications > 0; }, 1000))
                << "the change is announced";
        }
    }
}

TEST (NumberEditorTest, EachModeLimitsWhatCanBeTyped)
{
    struct Case
    {
        Mode setup;
        const char* typed;
        const char* expected;
    };
    // Unwanted characters do not use up the length: "12a34" loses its letter and is then cut to
    // three digits. Semitone mode also takes a sign and a point.
    const Case cases[] {
        { Mode::fresh, "12a34", "123" },
        { Mode::fresh, "-5", "5" },
        { Mode::semitone, "+1.5x07", "+1.507" },
        { Mode::semitone, "-0.25", "-0.25" },
    };

    for (const auto& c : cases)
    {
        gui::NumberEditor editor;
        configure (editor, c.setup);
        editor.insertTextAtCaret (c.typed);
        EXPECT_EQ (editor.getText(), c.expected) << c.typed;
    }

    gui::NumberEditor back;
    configure (back, Mode::semitone);
    back.configureIntegerMode (0, 10);
    back.insertTextAtCaret ("1.25");
    EXPECT_EQ (back.getText(), "125") << "integer mode again: digits only, three of them";
    back.setText ("9", false);
    // The first step goes from 9 to 10 and the second is held at the new maximum.
    back.keyPressed (up);
    back.keyPressed (up);
    EXPECT_EQ (back.getText(), "10");
}
} // namespace number_editor_gui_test
} // namespace
