#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace gui
{
// A one-line field for a number that the up and down arrow keys step: an integer within a
// range, or a decimal (semitones) with a step, written by a formatter.
class NumberEditor : public juce::TextEditor
{
public:
    enum class Mode { integer = 0, semitone = 1 };

    NumberEditor();

    // At most 3 characters of "0123456789"; drops the formatter.
    void configureIntegerMode (int min, int max);

    // At most 6 characters of "0123456789.+-".
    void configureSemitoneMode (float min, float max, float step, std::function<juce::String (float)> formatter);

    bool keyPressed (const juce::KeyPress& key) override;

private:
    Mode mode = Mode::integer;
    int integerMin = 0;
    int integerMax = 127;
    float decimalMin = -2.0f;
    float decimalMax = 2.0f;
    float decimalStep = 0.01f;
    std::function<juce::String (float)> formatter;
};
} // namespace gui
