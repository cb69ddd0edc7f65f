#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace otq
{
// A note of the generated line: where it starts, how long it lasts, its MIDI pitch and, when
// the chord spells it, its staff position and spelling. A handle: copies share the tree.
class Note
{
public:
    static const juce::Identifier NOTE;
    static const juce::Identifier barNumber;
    static const juce::Identifier position;
    static const juce::Identifier duration;
    static const juce::Identifier pitch;
    static const juce::Identifier diatonicPitch;
    static const juce::Identifier info;
    static const juce::Identifier name;
    static const juce::Identifier accidental;

    Note();
    explicit Note (juce::ValueTree tree);

    int getBarNumber() const;
    int getPosition() const;
    int getDuration() const;
    int getPitch() const;
    int getDiatonicPitch() const;
    juce::String getInfo() const;

    void setBarNumber (int number);
    void setPosition (int ticks);
    void setDuration (int ticks);
    void setPitch (int midiNumber);
    void setDiatonicPitch (int diatonicNumber);
    void setInfo (const juce::String& text);

    juce::ValueTree tree;
};
} // namespace otq
