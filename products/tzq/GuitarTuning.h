#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace tzq
{
// The open-string MIDI pitches of a six-string guitar, string 1 (the highest) first.
class GuitarTuning
{
public:
    static constexpr int numStrings = 6;
    static constexpr std::array<int, numStrings> standardPitches { 64, 59, 55, 50, 45, 40 };

    // Standard tuning.
    GuitarTuning() = default;

    // Six comma-separated pitches, string 1 first, each read by its leading integer and within
    // 0..127; any other text gives standard tuning.
    static GuitarTuning fromString (const juce::String& text);

    // "64,59,55,50,45,40"
    juce::String toString() const;

    // The pitch of strings 1..6; 0 for any other string number.
    int getOpenStringMidiPitch (int stringNumber) const;

    // Ignored unless the string number is 1..6 and the pitch 0..127.
    void setOpenStringMidiPitch (int stringNumber, int midiPitch);

    // Index 0 is string 6 (the lowest), index 5 string 1; 0 outside 0..5.
    int getOpenStringMidiPitchLowToHigh (int index) const;

    bool operator== (const GuitarTuning&) const = default;

private:
    std::array<int, numStrings> pitches = standardPitches;
};
} // namespace tzq
