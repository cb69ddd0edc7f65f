#pragma once

#include "products/tzq/Fingering.h"
#include "products/tzq/FretboardSetup.h"
#include "products/tzq/State.h"

#include <array>
#include <unordered_set>
#include <vector>

namespace tzq
{
// Finds every playable six-string fingering of a chord in the state's tuning and ranks them,
// the best first. Frets are held lowest string first: index 0 is string 6, index 5 string 1;
// -1 is a muted string and 0 an open one.
class FingeringCalculator
{
public:
    using Frets = std::array<int, 6>;

    struct SimpleChord
    {
        std::unordered_set<int> pitchClasses;
    };

    struct FingeringInfo
    {
        Frets frets {};
        bool hasBarre = false;
        int barreFret = -1;
        int fingers = 0;
    };

    explicit FingeringCalculator (State stateToUse);

    // The ranked variations; empty for a chord without pitches or with more pitch classes than
    // six strings can sound.
    std::vector<Fingering> calculateVariations (const Chord& chord);

    SimpleChord makeSimpleChord (const Chord& chord) const;

    // Depth-first over the strings from stringIndex upward, trying each string muted, then on
    // every fret of the five-fret window at windowStart that plays a chord tone (the open string
    // only in the window at the nut). Appends to out each fingering that sounds every chord tone.
    void findChordFingerings (const SimpleChord& chord, Frets& frets, int stringIndex, int windowStart,
                              std::unordered_set<int>& sounding, std::vector<Frets>& out) const;

    // Fretted notes span at most four frets (highest - lowest <= 3) and the sounding strings
    // are adjacent, with no muted string between them.
    static bool isValid (const Frets& frets);

    // How many fingers the hand needs. The index finger bars the lowest fretted fret when two or
    // more strings stop there and no string rings open (an open string under a barre would be
    // stopped by it); otherwise every fretted string takes its own finger.
    static FingeringInfo analyzeFingers (const Frets& frets);

    // More sounding strings first, then positions nearer the nut, then fewer fingers.
    static int scoreFingering (const Frets& frets);

    static Fingering toAppFingering (const FingeringInfo& info);

    static int pitchClass (int midiPitch) { return ((midiPitch % 12) + 12) % 12; }

private:
    State state;
    FretboardSetup fretboard;
    std::array<int, 6> openPitchClasses {};
};
} // namespace tzq
