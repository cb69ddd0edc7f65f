/*
 * Checks transposing a spelled pitch by an interval, first on written examples and then against a
 * second calculation. That calculation turns the pitch and the interval into FifthsPoints, adds
 * them and spells the sum, and the test compares letter, octave and accidentals with the result
 * from Utils. The sweep covers all letters with up to two accidentals, six octaves and numbers
 * from -16 to 16.
 */
#include "engine/music/Utils.h"

#include <gtest/gtest.h>

namespace
{
namespace music_utils_test
{
namespace
{
using music::Interval;
using music::Pitch;
using music::Utils;
using Type = Interval::Type;

Pitch transpose (const char* pitch, const char* interval)
{
    return Utils::transposePitchByInterval (Pitch (juce::String (pitch)), Interval::fromString (interval));
}

TEST (Transposition, SpellsTheTargetPitch)
{
    // The letter moves by staff steps and the accidentals make up the semitones. Eb4 by Dim7 lands
    // on the letter D in octave 5; 63 + 9 is 72, two below D5 at 74, hence Dbb5.
    const struct { const char* from; const char* by; const char* to; } cases[] = {
        { "C4", "Maj3", "E4" },    { "C4", "Min3", "Eb4" },   { "F#4", "Aug4", "B#4" },
        { "D4", "-Maj2", "C4" },   { "E4", "Min2", "F4" },    { "B3", "Maj2", "C#4" },
        { "C4", "-Per8", "C3" },   { "A3", "Min3", "C4" },    { "G4", "Per4", "C5" },
        { "C4", "Maj10", "E5" },   { "Bb3", "-Per5", "Eb3" }, { "C4", "-Maj3", "Ab3" },
        { "Eb4", "Dim7", "Dbb5" },  { "C#4", "Maj3", "E#4" },  { "Fb2", "Min2", "Gbb2" },
        { "B4", "Aug1", "B#4" },   { "C4", "Dim1", "Cb4" },   { "G#3", "Maj13", "E#5" },
        { "C4", "Per1", "C4" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (transpose (c.from, c.by).toString(), c.to) << c.from << " by " << c.by;
}

TEST (Transposition, AccidentalsBeyondDoubleAreKeptThoughNotWritten)
{
    // C##4 is 62 and Aug2 adds 3, so the result is 65, three above D4. The parts are compared
    // because the text would not show them.
    const auto p = transpose ("C##4", "Aug2");   // D####
    EXPECT_EQ (p.getName(), Pitch::D);
    EXPECT_EQ (p.getAccidentals(), 3);
    EXPECT_EQ (p.getMidiNumber(), 65);

    // Fbb3 is 51 and Dim3 adds 2, so the result is 53, four below A3 at 57.
    const auto q = transpose ("Fbb3", "Dim3");   // Abbbb
    EXPECT_EQ (q.getName(), Pitch::A);
    EXPECT_EQ (q.getAccidentals(), -4);
    EXPECT_EQ (q.getMidiNumber(), 53);
}

TEST (Transposition, NoIntervalKeepsThePitch)
{
    const Pitch p { juce::String ("Ab2") };
    EXPECT_EQ (Utils::transposePitchByInterval (p, Interval()), p);
}

// An independent model of spelled pitches: a point on the line of fifths (F -1, C 0, G 1 ...,
// each sharp +7) plus a count of octaves, so that the semitones are 7 * fifths + 12 * octaves
// and the staff steps 4 * fifths + 7 * octaves. Intervals are points of the same kind, and
// transposing is adding the two points.
struct FifthsPoint
{
    long fifths, octaves;
};

// Division in C++ rounds toward zero, so one is taken off when a remainder is left and the signs
// differ: floorDiv (-1, 7) is -1 and floorMod (-1, 7) is 6. With a positive divisor the modulus is
// thus never negative and can serve as an index.
long floorDiv (long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
long floorMod (long a, long b) { return a - b * floorDiv (a, b); }

FifthsPoint pointOfPitch (int letterFromC, int accidentals, int octave)
{
    static const long fifthsOfLetter[] = { 0, 2, 4, -1, 1, 3, 5 };   // C D E F G A B
    const long fifths = fifthsOfLetter[letterFromC] + 7L * accidentals;
    const long steps = 7L * (octave + 1) + letterFromC;
    // Solves the staff-step formula for the octaves, and the division is exact for each letter and
    // accidental. E4 has 37 steps and 4 fifths, so it gets (37 - 16) / 7 = 3 octaves, and 7 * 4 +
    // 12 * 3 gives MIDI number 64.
    return { fifths, (steps - 4 * fifths) / 7 };
}

FifthsPoint pointOfInterval (int number, Type type)
{
    const long steps = std::labs (number) - 1;
    const long simple = steps % 7;
    static const long majorOrPerfectFifths[] = { 0, 2, 4, -1, 1, 3, 5 };
    const bool perfect = simple == 0 || simple == 3 || simple == 4;

    long fifths = majorOrPerfectFifths[simple];
    // With the staff steps held fixed, seven more fifths cost four octaves and raise the size by
    // 49 - 48 = 1 semitone. Dim is one semitone under a perfect size but two under a major one,
    // hence 7 or 14.
    if (type == Type::Aug) fifths += 7;
    if (type == Type::Min) fifths -= 7;
    if (type == Type::Dim) fifths -= perfect ? 7 : 14;

    FifthsPoint p { fifths, (steps - 4 * fifths) / 7 };
    if (number < 0)
        p = { -p.fifths, -p.octaves };
    return p;
}

struct Spelling
{
    int name, octave, accidentals;
};

Spelling spell (FifthsPoint p)
{
    static const int nameOnLine[] = { Pitch::F, Pitch::C, Pitch::G, Pitch::D, Pitch::A, Pitch::E, Pitch::B };
    const long steps = 4 * p.fifths + 7 * p.octaves;
    // Adding 1 puts F at zero, so each run of seven points shares one accidental. Ten fifths give
    // 11: remainder 4 is A and quotient 1 is a sharp. Bb at -2 gives -1, where only floor rounding
    // yields B and one flat.
    return { nameOnLine[floorMod (p.fifths + 1, 7)],
             (int) floorDiv (steps, 7) - 1,
             (int) floorDiv (p.fifths + 1, 7) };
}

TEST (Transposition, AgreesWithLineOfFifthsArithmetic)
{
    static const char* const letterText[] = { "C", "D", "E", "F", "G", "A", "B" };
    static const char* const accidentalText[] = { "bb", "b", "", "#", "##" };

    // Counts the comparisons, so that a wrong skip in the loops cannot pass unnoticed: 210 pitches
    // by 114 intervals make 23940.
    int checked = 0;

    // The lowest start is at staff step 21, and the widest descent of 15 steps still ends at 6, so
    // no target falls below C-1.
    for (int letter = 0; letter < 7; ++letter)
        for (int acc = -2; acc <= 2; ++acc)
            for (int octave = 2; octave <= 7; ++octave)
            {
                const auto text = juce::String (letterText[letter]) + accidentalText[acc + 2] + juce::String (octave);
                const Pitch pitch { text };
                const auto from = pointOfPitch (letter, acc, octave);
                // Checks the model's starting point first, so a later mismatch points to the
                // transposition.
                ASSERT_EQ (7 * from.fifths + 12 * from.octaves, pitch.getMidiNumber()) << text;

                for (int number = -16; number <= 16; ++number)
                {
                    if (number == 0)
                        continue;

                    for (auto type : { Type::Per, Type::Maj, Type::Min, Type::Dim, Type::Aug })
                    {
                        const bool perfect = Interval::Degree (number).isPerfectBased();
                        const bool majorOrMinor = type == Type::Maj || type == Type::Min;
                        if (perfect ? majorOrMinor : type == Type::Per)
                            continue;

                        const Interval interval { number, type };
                        const auto step = pointOfInterval (number, type);
                        const auto expected = spell ({ from.fifths + step.fifths, from.octaves + step.octaves });
                        const auto got = Utils::transposePitchByInterval (pitch, interval);

                        SCOPED_TRACE (text + " by " + interval.toString());
                        ASSERT_EQ (got.getName(), expected.name);
                        ASSERT_EQ (got.getOctave(), expected.octave);
                        ASSERT_EQ (got.getAccidentals(), expected.accidentals);
                        ++checked;
                    }
                }
            }

    // Per, Dim, Aug on the 14 perfect numbers and Maj, Min, Dim, Aug on the 18 others.
    EXPECT_EQ (checked, 7 * 5 * 6 * (14 * 3 + 18 * 4));
}
} // namespace
} // namespace music_utils_test
} // namespace
