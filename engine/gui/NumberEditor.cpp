/*
 * Steps the number in a text field with the up and down keys, in one of two modes chosen by the
 * configure methods. A step reads the current text, changes it, applies the limits and writes it
 * back with a change notification. Other keys go to the base editor.
 */
#include "engine/gui/NumberEditor.h"

#include "engine/gfx/Numbers.h"

namespace gui
{
NumberEditor::NumberEditor()
{
    setInputRestrictions (3, "0123456789");
}

void NumberEditor::configureIntegerMode (int min, int max)
{
    mode = Mode::integer;
    integerMin = min;
    integerMax = max;
    formatter = nullptr;
    setInputRestrictions (3, "0123456789");
}

void NumberEditor::configureSemitoneMode (float min, float max, float step, std::function<juce::String (float)> newFormatter)
{
    mode = Mode::semitone;
    decimalMin = min;
    decimalMax = max;
    decimalStep = step;
    formatter = std::move (newFormatter);
    setInputRestrictions (6, "0123456789.+-");
}

bool NumberEditor::keyPressed (const juce::KeyPress& key)
{
    const bool up = key == juce::KeyPress (juce::KeyPress::upKey);
    const bool down = key == juce::KeyPress (juce::KeyPress::downKey);
    if (! up && ! down)
        return juce::TextEditor::keyPressed (key);

    if (mode == Mode::integer)
    {
        const int n = gfx::stringToInt (getText());
        // Comparing before stepping avoids overflow at the ends of the int range. With a maximum
        // of 127, up turns 126 into 127 and a typed 130 into 127.
        const int next = up ? (n < integerMax ? n + 1 : integerMax) : (n > integerMin ? n - 1 : integerMin);
        setText (juce::String (next), true);
        // The editor's own handling still moves the caret.
        return juce::TextEditor::keyPressed (key);
    }

    // Without a formatter the new value could not be written as text, so the key keeps its
    // ordinary effect.
    if (! formatter)
        return juce::TextEditor::keyPressed (key);

    auto x = gfx::stringToDouble (getText()) + (up ? decimalStep : -decimalStep);
    x = juce::jmin (juce::jmax (x, decimalMin), decimalMax);
    setText (formatter (x), true);
    return true;
}
} // namespace gui
