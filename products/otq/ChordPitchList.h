#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace otq
{
// A chord's MIDI pitches in the order given; its text form is the numbers joined by ",".
class ChordPitchList
{
public:
    ChordPitchList() = default;

    // Each element as an int: numbers truncated, texts read as integers.
    explicit ChordPitchList (const juce::Array<juce::var>& values);

    // Every item between commas, empty ones included, read as an integer (0 without
    // digits). The empty text gives the empty list.
    static ChordPitchList fromString (const juce::String& text);

    juce::String toString() const;

    const std::vector<int>& getPitches() const { return pitches; }

private:
    std::vector<int> pitches;
};
} // namespace otq
