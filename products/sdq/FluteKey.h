#pragma once

#include "engine/music/Interval.h"
#include "products/sdq/TransposeDirection.h"

namespace sdq
{
// The key of a flute as a pitch text, normally with octave ("F#4", "G3"); never empty.
// Nakai tablature writes the music of a flute in any key as if it were pitched in F#4.
class FluteKey
{
public:
    static constexpr const char* tablatureReference = "F#4";

    struct TransposeIntervalInfo
    {
        // Between the key's letter and accidentals in octave 4 and the reference: at most a
        // few semitones, never whole octaves.
        music::Interval interval;
        // The key's octave minus 4; 0 for a key written without octave, which counts as octave 4.
        int concertOctaves = 0;
    };

    // MIDI note numbers, in tablature pitch, so the same for every key.
    struct PlayableNotesInfo
    {
        int lowestPitch = 0;
        int highestPitch = 0;
        juce::Array<int> uncomfortablePitches;
    };

    // An empty text becomes "F#".
    explicit FluteKey (const juce::String& text);

    juce::String toString() const { return text; }

    // "NakaiTab": from the key to the reference; "Concert": the reverse. The whole octaves
    // between the flute and the reference come separately as concertOctaves.
    TransposeIntervalInfo getTransposeIntervalInfo (TransposeDirection direction) const;

    // F#4 (66) to a major tenth above (A#5, 82); G4 (67) is uncomfortable.
    PlayableNotesInfo getPlayableNotesInfo() const;

private:
    juce::String text;
};
} // namespace sdq
