/*
 * Transposes by fixing letter and octave from staff steps first, then letting accidentals make up
 * the remaining semitones.
 */
#include "engine/music/Utils.h"

namespace music
{
Pitch Utils::transposePitchByInterval (Pitch pitch, Interval interval)
{
    const int diatonic = pitch.getDiatonicNumber() + interval.getDegree().getZeroBased();
    auto result = Pitch::fromDiatonicNumberAndAcc (diatonic, 0);
    result.setAccidentals (pitch.getMidiNumber() + interval.getSemitones() - result.getMidiNumber());
    return result;
}
} // namespace music
