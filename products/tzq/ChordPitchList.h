#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace tzq
{
// The MIDI pitches of a chord as the host lists them; text form "60,64,67".
class ChordPitchList
{
public:
    ChordPitchList() = default;
    explicit ChordPitchList (std::vector<int> pitchesToUse) : pitches (std::move (pitchesToUse)) {}

    // Each element as an integer; a text element by its leading integer.
    explicit ChordPitchList (const juce::Array<juce::var>& elements);

    // Split at ","; each piece by its leading integer, 0 when it has none. "" is the empty list.
    static ChordPitchList fromString (const juce::String& text);

    juce::String toString() const;

    const std::vector<int>& getPitches() const { return pitches; }

private:
    std::vector<int> pitches;
};
} // namespace tzq
