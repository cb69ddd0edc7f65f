/*
 * Checks spelled pitches, in which letter, octave and accidentals are kept apart. B#3 and C4 share
 * MIDI number 60 but have diatonic numbers 34 and 35, so the tests compare the spelling as well as
 * the number. Pitches are made from text, from a MIDI number or from a diatonic number, and where
 * two ways lead to the same pitch their results are compared.
 */
#include "engine/music/Pitch.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
namespace pitch_test
{
namespace
{
using music::Pitch;

struct Spelled
{
    int name, octave, accidentals;
};

// Compares the parts one by one, which also covers triple accidentals that the written text leaves
// out.
void expectSpelled (const Pitch& p, Spelled s)
{
    EXPECT_EQ (p.getName(), s.name);
    EXPECT_EQ (p.getOctave(), s.octave);
    EXPECT_EQ (p.getAccidentals(), s.accidentals);
}

TEST (PitchText, ParsesLetterOctaveAndAccidentals)
{
    // The MIDI number is 12 * (octave + 1) plus the semitones of the letter and the accidentals:
    // Ebb2 is 36 + 4 - 2 = 38. An accidental never changes the octave, so B#3 is 48 + 11 + 1 = 60
    // and still belongs to octave 3.
    const struct { const char* text; Spelled spelled; int midi; } cases[] = {
        { "C#4", { Pitch::C, 4, 1 }, 61 },
        { "Bb3", { Pitch::B, 3, -1 }, 58 },
        { "Ebb2", { Pitch::E, 2, -2 }, 38 },
        { "G", { Pitch::G, 0, 0 }, 19 },
        { "E1", { Pitch::E, 1, 0 }, 28 },
        { "G3", { Pitch::G, 3, 0 }, 55 },
        { "A4", { Pitch::A, 4, 0 }, 69 },
        { "F###2", { Pitch::F, 2, 3 }, 44 },
        { "Dbbb5", { Pitch::D, 5, -3 }, 71 },
        { "C-1", { Pitch::C, -1, 0 }, 0 },
        { "B#3", { Pitch::B, 3, 1 }, 60 },
        // Malformed texts still give a pitch: an unknown or lower-case letter is C, a missing
        // octave is 0.
        { "c4", { Pitch::C, 4, 0 }, 60 },
        { "H2", { Pitch::C, 2, 0 }, 36 },
        { "", { Pitch::C, 0, 0 }, 12 },
        { "#", { Pitch::C, 0, 1 }, 13 },
        { "Dx", { Pitch::D, 0, 0 }, 14 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const Pitch p { juce::String (c.text) };
        expectSpelled (p, c.spelled);
        EXPECT_EQ (p.getMidiNumber(), c.midi);
        EXPECT_EQ (Pitch::fromString (c.text), p);
    }
}

TEST (PitchText, WritesLetterAccidentalsAndOctave)
{
    // Text is therefore not a full copy of a pitch: F###2 is written as F2, which reads back three
    // semitones lower.
    const struct { const char* text; const char* written; const char* noOctave; } cases[] = {
        { "C#4", "C#4", "C#" },   { "Bb3", "Bb3", "Bb" },  { "Ebb2", "Ebb2", "Ebb" },
        { "G##0", "G##0", "G##" }, { "A-1", "A-1", "A" },
        // Triple accidentals are read but not written.
        { "F###2", "F2", "F" },   { "Dbbb5", "D5", "D" },
    };

    for (const auto& c : cases)
    {
        const Pitch p { juce::String (c.text) };
        EXPECT_EQ (p.toString(), c.written) << c.text;
        EXPECT_EQ (p.toStringNoOctave(), c.noOctave) << c.text;
    }
}

TEST (PitchNumbers, MidiAndDiatonicNumbers)
{
    // The diatonic number is 7 * (octave + 1) plus the letter's place counted from C, so A0 is 7 +
    // 5 = 12. Accidentals leave it alone: Cb4 keeps the 35 of C4 although it sounds like B3.
    const struct { const char* text; int midi; int diatonic; } cases[] = {
        { "C4", 60, 35 }, { "D4", 62, 36 }, { "B3", 59, 34 }, { "Cb4", 59, 35 },
        { "B#3", 60, 34 }, { "A0", 21, 12 }, { "C-1", 0, 0 }, { "G9", 127, 74 },
    };

    for (const auto& c : cases)
    {
        const Pitch p { juce::String (c.text) };
        EXPECT_EQ (p.getMidiNumber(), c.midi) << c.text;
        EXPECT_EQ (p.getDiatonicNumber(), c.diatonic) << c.text;
    }
}

TEST (PitchNumbers, FromMidiNumberSpellsWithSharps)
{
    const struct { int midi; const char* text; } cases[] = {
        { 60, "C4" }, { 61, "C#4" }, { 70, "A#4" }, { 0, "C-1" }, { 127, "G9" }, { 11, "B-1" },
        { 66, "F#4" },
    };

    for (const auto& c : cases)
    {
        const Pitch p { c.midi };
        EXPECT_EQ (p.toString(), c.text) << c.midi;
        EXPECT_EQ (p.getMidiNumber(), c.midi) << c.midi;
    }

    for (int midi = 0; midi <= 127; ++midi)
        EXPECT_EQ (Pitch::fromMidiNumber (midi).getMidiNumber(), midi);
}

TEST (PitchNumbers, NegativeMidiNumbersGiveACWithoutReadingOutOfBounds)
{
    // In C++ the remainder of a negative number is not positive, so -1 % 12 is -1 and cannot index
    // a table of notes. The letter falls back to C, and the octaves are those of division rounding
    // toward zero: -1 / 12 - 1 is -1 and -13 / 12 - 1 is -2.
    EXPECT_EQ (Pitch (-1).toString(), "C-1");
    EXPECT_EQ (Pitch (-13).toString(), "C-2");
    EXPECT_EQ (Pitch (std::numeric_limits<int>::min()).getName(), Pitch::C);
}

TEST (PitchNumbers, FromDiatonicNumber)
{
    // The diatonic number fixes letter and octave, and the accidentals make up the distance to the
    // MIDI number: 36 is D4 at 62, so 61 needs one flat.
    const struct { int diatonic; int midi; Spelled spelled; } cases[] = {
        { 36, 61, { Pitch::D, 4, -1 } },  // Db4
        { 36, 62, { Pitch::D, 4, 0 } },
        { 34, 60, { Pitch::B, 3, 1 } },   // B#3
        { 35, 58, { Pitch::C, 4, -2 } },  // Cbb4
        { 0, 0, { Pitch::C, -1, 0 } },
        // Below C-1 the letter falls back to C and the accidentals keep the MIDI number.
        { -1, -1, { Pitch::C, -1, -1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.diatonic);
        const auto p = Pitch::fromDiatonicNumberAndMidiNumber (c.diatonic, c.midi);
        expectSpelled (p, c.spelled);
        EXPECT_EQ (p.getMidiNumber(), c.midi);
        // The other factory takes the accidentals as given instead of deriving them, and must
        // reach the same spelling.
        expectSpelled (Pitch::fromDiatonicNumberAndAcc (c.diatonic, c.spelled.accidentals), c.spelled);
    }
}

TEST (PitchSetters, OctaveAndAccidentalsMoveTheMidiNumber)
{
    // E1 is 28. Two octaves up make it 52, and the flat then 51, while the diatonic number 7 * 4 +
    // 2 = 30 follows only the octave.
    Pitch p { juce::String ("E1") };
    p.setOctave (3);
    EXPECT_EQ (p.getMidiNumber(), 52);
    p.setAccidentals (-1);
    EXPECT_EQ (p.toString(), "Eb3");
    EXPECT_EQ (p.getDiatonicNumber(), 30);
}

TEST (PitchOctaveTest, AnswersTrueForEveryNote)
{
    const Pitch c4 { 60 };
    for (int midi : { 60, 72, 48, 61, 0, -5, 127, 1000 })
        EXPECT_TRUE (c4.isEqualOrOctaveOf (midi)) << midi;
}
} // namespace
} // namespace pitch_test
} // namespace
