/*
 * Checks that a key built from a name and a mode reports its tonic, its signature and the
 * alteration of each note letter. The signature is a signed count, with sharps above zero and
 * flats below, from 7 down to -7. Keys come from Key::fromName and are then queried; a name
 * without a standard signature must answer as though it altered nothing.
 */
#include "engine/music/Key.h"

#include <gtest/gtest.h>

namespace
{
namespace key_test
{
namespace
{
using music::Key;

// AccidentalPerLetter uses one index for this list and for its seven columns, so the two orders
// must change together.
const char* const letters[] = { "C", "D", "E", "F", "G", "A", "B" };

TEST (KeyName, TonicAccidentalAndType)
{
    // The mode comes from the argument and not from the text, so Ebm asked as Major stays major.
    // An empty name overrides even the argument: Minor is asked and Major comes back.
    const struct { const char* name; Key::Type asked; char tonic; int accidental; Key::Type type; } cases[] = {
        { "Bb", Key::Type::Major, 'B', Key::flat, Key::Type::Major },
        { "F#", Key::Type::Minor, 'F', Key::sharp, Key::Type::Minor },
        { "Ebm", Key::Type::Major, 'E', Key::flat, Key::Type::Major },   // third character ignored
        { "Em", Key::Type::Minor, 'E', Key::none, Key::Type::Minor },
        { "G", Key::Type::Major, 'G', Key::none, Key::Type::Major },
        { "", Key::Type::Minor, 'C', Key::none, Key::Type::Major },       // empty: C major
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto key = Key::fromName (c.name, c.asked);
        EXPECT_EQ (key.getTonic(), c.tonic);
        EXPECT_EQ (key.getAccidental(), c.accidental);
        EXPECT_EQ (key.getType(), c.type);
    }
}

TEST (KeySignature, FifteenKeysOfEachMode)
{
    // Each row pairs a major key with the minor key three semitones lower that shares its
    // signature, such as A and F# with three sharps.
    const struct { int count; const char* major; const char* minor; } table[] = {
        { 7, "C#", "A#" },  { 6, "F#", "D#" },  { 5, "B", "G#" },   { 4, "E", "C#" },  { 3, "A", "F#" },
        { 2, "D", "B" },    { 1, "G", "E" },    { 0, "C", "A" },    { -1, "F", "D" },  { -2, "Bb", "G" },
        { -3, "Eb", "C" },  { -4, "Ab", "F" },  { -5, "Db", "Bb" }, { -6, "Gb", "Eb" }, { -7, "Cb", "Ab" },
    };

    // The loop below looks up only the names in this table, so the sizes catch an entry beyond
    // them.
    EXPECT_EQ (Key::keySignaturesMajor.size(), 15u);
    EXPECT_EQ (Key::keySignaturesMinor.size(), 15u);

    for (const auto& row : table)
    {
        EXPECT_EQ (Key::fromName (row.major, Key::Type::Major).getSignature(), row.count) << row.major;
        EXPECT_EQ (Key::fromName (row.minor, Key::Type::Minor).getSignature(), row.count) << row.minor << "m";
    }
}

TEST (KeySignature, KeysWithoutAStandardSignatureAlterNothing)
{
    // G# major would need eight sharps and Db minor eight flats, one more than there are letters.
    // The lower-case names fail because case matters. All give 0, the same as C major, so the
    // signature alone does not tell a caller that a key was unknown.
    const struct { const char* name; Key::Type type; } cases[] = {
        { "G#", Key::Type::Major }, { "Db", Key::Type::Minor }, { "Fb", Key::Type::Major },
        { "bb", Key::Type::Major }, { "e", Key::Type::Minor }, { "X", Key::Type::Major },
        { "E#", Key::Type::Minor },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto key = Key::fromName (c.name, c.type);
        EXPECT_EQ (key.getSignature(), 0);
        for (auto letter : letters)
            EXPECT_EQ (key.getAccidentalForNoteName (letter), 0) << letter;
    }
}

// Sharps come in the order F C G D A E B and flats in reverse. Bb major with two flats therefore
// lowers B and E, and F# minor with three sharps raises F, C and G.
TEST (KeySignature, AccidentalPerLetter)
{
    // Letters in the order C D E F G A B.
    const struct { const char* name; Key::Type type; int acc[7]; } cases[] = {
        { "Bb", Key::Type::Major, { 0, 0, -1, 0, 0, 0, -1 } },
        { "F#", Key::Type::Minor, { 1, 0, 0, 1, 1, 0, 0 } },
        { "C", Key::Type::Major, { 0, 0, 0, 0, 0, 0, 0 } },
        { "Cb", Key::Type::Major, { -1, -1, -1, -1, -1, -1, -1 } },
        { "C#", Key::Type::Major, { 1, 1, 1, 1, 1, 1, 1 } },
        { "E", Key::Type::Major, { 1, 1, 0, 1, 1, 0, 0 } },
        { "F", Key::Type::Minor, { 0, -1, -1, 0, 0, -1, -1 } },
        { "D", Key::Type::Minor, { 0, 0, 0, 0, 0, 0, -1 } },
    };

    for (const auto& c : cases)
        for (int l = 0; l < 7; ++l)
            EXPECT_EQ (Key::fromName (c.name, c.type).getAccidentalForNoteName (letters[l]), c.acc[l])
                << c.name << (c.type == Key::Type::Minor ? "m " : " ") << letters[l];
}

TEST (KeySignature, LettersCompareExactly)
{
    const auto d = Key::fromName ("D", Key::Type::Major);
    EXPECT_EQ (d.getAccidentalForNoteName ("F"), 1);
    EXPECT_EQ (d.getAccidentalForNoteName ("f"), 0);
    EXPECT_EQ (d.getAccidentalForNoteName ("F#"), 0);
    EXPECT_EQ (d.getAccidentalForNoteName (""), 0);
}
} // namespace
} // namespace key_test
} // namespace
