#pragma once

#include <juce_core/juce_core.h>

namespace music
{
// A spelled pitch: a letter, an octave and a number of accidentals. Octaves change at C and
// middle C (MIDI 60) is C4. A small value; pass it by value.
class Pitch
{
public:
    // Letters are numbered from A: 0 A, 1 B, 2 C, 3 D, 4 E, 5 F, 6 G.
    enum Name
    {
        A = 0, B, C, D, E, F, G
    };

    Pitch() = default;

    // Parses the text form, such as "C#4" or "Bb3" (see fromString).
    explicit Pitch (const juce::String& text);

    // The pitch of a MIDI number, spelled with sharps (see fromMidiNumber).
    explicit Pitch (int midiNumber);

    // Letter from the first character ("A" to "G", anything else C); octave from the integer
    // left after removing the first character and every "#" and "b" (0 without digits);
    // accidentals from the longest run of "#" (up to three) found anywhere, else of "b".
    static Pitch fromString (const juce::String& text);

    // Octave m / 12 - 1 (truncating); pitch class 0 C, 1 C#, ... 11 B. A negative pitch
    // class, which only negative numbers have, gives C.
    static Pitch fromMidiNumber (int midiNumber);

    // Letter and octave of a diatonic number (C4 = 35; a negative remainder gives C, the octave
    // is d / 7 - 1 truncating) with the given accidentals.
    static Pitch fromDiatonicNumberAndAcc (int diatonicNumber, int accidentals);

    // Letter and octave of the diatonic number, with the accidentals that make the MIDI
    // number equal the one given.
    static Pitch fromDiatonicNumberAndMidiNumber (int diatonicNumber, int midiNumber);

    static int nameFromString (const juce::String& text);
    static int octaveFromString (const juce::String& text);
    static int accidentalsFromString (const juce::String& text);

    int getName() const { return name; }
    int getOctave() const { return octave; }
    int getAccidentals() const { return accidentals; }
    void setOctave (int newOctave) { octave = newOctave; }
    void setAccidentals (int newAccidentals) { accidentals = newAccidentals; }

    // 12 * (octave + 1) + the letter's semitone from C + accidentals.
    int getMidiNumber() const;

    // 7 * (octave + 1) + the letter's step from C; accidentals play no part.
    int getDiatonicNumber() const;

    // Letter, accidentals and octave, such as "Bb3". Accidentals beyond a double sharp or
    // flat are not written.
    juce::String toString() const;
    juce::String toStringNoOctave() const;

    // Answers true for every note number. Its caller, the walking-bass line, counts a chord
    // tone as used when a pitch of the line answers true for it, and falls back to all chord
    // tones when every tone counts as used; the lines it writes are built around that.
    bool isEqualOrOctaveOf (int midiNumber) const;

    bool operator== (const Pitch&) const = default;

private:
    Pitch (int name, int octave, int accidentals);

    int name = C;
    int octave = 4;
    int accidentals = 0;
};
} // namespace music
