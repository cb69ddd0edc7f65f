#pragma once

#include "engine/music/Interval.h"
#include "engine/music/Pitch.h"

namespace music
{
class Utils
{
public:
    // The pitch the interval away from the given one: its letter moves by the interval's
    // steps (carrying the octave), and its accidentals make the semitone distance equal the
    // interval's size. C4 up a Maj3 is E4, F#4 up an Aug4 is B#4, D4 down a Maj2 is C4.
    // The accidentals are not limited to doubles.
    static Pitch transposePitchByInterval (Pitch pitch, Interval interval);
};
} // namespace music
