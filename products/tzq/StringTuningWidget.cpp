/*
 * Shows a string's number above a drop-down of note names and reports the user's picks as MIDI
 * pitches. Item ids are pitch plus one, so each crossing between the two shifts by one.
 */
#include "products/tzq/StringTuningWidget.h"

namespace tzq
{
StringTuningWidget::StringTuningWidget (int number) : stringNumber (number)
{
    // Item ids start at 1: the framework reserves 0 for "nothing selected".
    for (int p = 0; p < 128; ++p)
        comboBox.addItem (midiToLabel (p), p + 1);
    comboBox.onChange = [this] {
        // Id 61 is reported as pitch 60; an id of 0 means no selection and reports nothing.
        if (const auto id = comboBox.getSelectedId(); id > 0 && onPitchChanged != nullptr)
            onPitchChanged (id - 1);
    };
    addAndMakeVisible (comboBox);
}

juce::String StringTuningWidget::midiToLabel (int midiPitch)
{
    static const char* const names[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // The double remainder keeps the index within 0..11 for a negative pitch too: -1 gives -1 + 12
    // = 11, "B".
    return juce::String (names[((midiPitch % 12) + 12) % 12]) + juce::String (midiPitch / 12);
}

void StringTuningWidget::setSelectedMidiPitch (int midiPitch)
{
    comboBox.setSelectedId (midiPitch + 1, juce::dontSendNotification);
}

void StringTuningWidget::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.setFont (14.0f);
    g.drawText (juce::String (stringNumber), juce::Rectangle<int> (0, 0, getWidth(), 20),
                juce::Justification::centredTop, false);
}

void StringTuningWidget::resized()
{
    comboBox.setBounds (0, 24, getWidth(), 24);
}
} // namespace tzq
