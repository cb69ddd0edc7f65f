#pragma once

#include "products/mrq/MrqState.h"

#include <array>

namespace mrq
{
// Finds the lowest sounding note of the fingering in the tool's state and names it in the
// spelling the chord name suggests. Reads the state each time it is asked.
class MrqFretboardAnalyzer
{
public:
    explicit MrqFretboardAnalyzer (MrqState state);

    // None when the string is muted; otherwise its highest spot's fret, 0 without spots.
    std::optional<int> findSoundingFretNumberForString (int stringNumber) const;

    // The lowest sounding pitch (the higher string wins a tie) at its fret; "C" at fret 4
    // when every string is muted.
    MrqFingering::BassNote deduceBassNote() const;

    // Flats after a chord name in a flat key (F, Bb, Eb, Ab, Db, Gb, Cb), sharps otherwise.
    juce::String correctEnharmonic (const juce::String& noteName) const;

private:
    MrqState state;
    std::array<int, 4> openStringMidi; // strings 1 to 4
};
} // namespace mrq
