#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tzq
{
// One string's open pitch: its number over a drop-down of the 128 MIDI pitches.
class StringTuningWidget : public juce::Component
{
public:
    explicit StringTuningWidget (int stringNumber);

    // The note name and p / 12 as the octave: 60 is "C5", 40 "E3".
    static juce::String midiToLabel (int midiPitch);

    // Shows the pitch without calling onPitchChanged.
    void setSelectedMidiPitch (int midiPitch);

    // The pitch the user picked.
    std::function<void (int)> onPitchChanged;

    int getStringNumber() const { return stringNumber; }
    juce::ComboBox& getComboBox() { return comboBox; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int stringNumber;
    juce::ComboBox comboBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StringTuningWidget)
};
} // namespace tzq
