#pragma once

#include "standin/score/ScoreModel.h"

namespace standin
{
// How a simulated note is spelled and transposed: its diatonic pitch (C4 is 35, one a step)
// gives letter and octave, the difference to its sounding pitch the accidental.
class NoteSpelling
{
public:
    // The sounding pitch of the letter without accidental.
    static int naturalPitch (int diatonicPitch);

    // The spelling with sharps of a sounding pitch.
    static int diatonicWithSharps (int pitch);

    // Sharps (positive) or flats (negative) of the note.
    static int accidental (const ScoreModel::Note& note);

    // Letter, accidentals ("#", "##", "b", "bb") and the written octave: "Bb4".
    static juce::String name (const ScoreModel::Note& note);

    // Moves the note by degree steps, the size given by the host's interval-type code: on
    // unisons, fourths and fifths 4 diminished, 5 perfect, 6 augmented; on the other numbers
    // 3 diminished, 4 minor, 5 major, 6 augmented. False for another code. Without
    // keepDoubleAccidentals a double (or more) accidental is respelled on the neighbouring letter.
    static bool transpose (ScoreModel::Note& note, int degree, int typeCode, bool keepDoubleAccidentals);

    // A key signature as text ("Bb major", "F# minor"), and the sharps of such a text or of
    // its tonic alone ("Bb"); false for a text that names no key with at most seven sharps or
    // flats, or names the other mode.
    static juce::String keyText (int sharps, bool major);
    static bool sharpsOfKeyText (const juce::String& text, bool major, int& sharps);
};
} // namespace standin
