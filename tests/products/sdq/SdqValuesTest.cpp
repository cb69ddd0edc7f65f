/*
 * Checks how the flute tool's small value types read text, write it back and fall back on
 * defaults, and how a flute key yields its transposition. The tables pair each input with its
 * expected result, and the inputs include empty, misspelt and overlong ones, which give a usable
 * value and no error. The choice types and the key meet in the transposition test, where one key
 * is asked for its interval in both directions.
 */
#include "products/sdq/FluteKey.h"
#include "products/sdq/NewPartPlace.h"
#include "products/sdq/NewPartSize.h"
#include "products/sdq/SdqFingering.h"
#include "products/sdq/SdqFluteType.h"

#include <gtest/gtest.h>

namespace sdq
{
namespace
{
// Reading goes by position: "1" is covered, "H" half-covered and any other character here open.
// Writing gives six characters whatever the length read, so text does not always survive the round
// trip: "1x1" comes back as "101000".
TEST (SdqFingeringText, ReadsOneHolePerCharacterAndWritesSix)
{
    const struct
    {
        const char* text;
        const char* written;
    } cases[] {
        { "", "000000" },
        { "11 111", "110111" },   // the blank is an open hole at index 2
        { "11111", "111110" },    // a five-hole fingering gains a sixth "0"
        { "1111111", "111111" },  // a seventh hole is not written
        { "1111111X", "111111" },
        { "1H", "1H0000" },
        { "h", "000000" },        // only the upper-case H is half-covered
        { "1x1", "101000" },
        { "H0H0H0", "H0H0H0" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SdqFingering::fromString (c.text).toString(), c.written) << '"' << c.text << '"';
}

TEST (SdqFingeringText, HolesByIndex)
{
    auto f = SdqFingering::fromString ("1 H");
    EXPECT_EQ (f.getHolePosition (0), SdqHolePosition::Covered);
    EXPECT_EQ (f.getHolePosition (1), SdqHolePosition::Open);
    EXPECT_EQ (f.getHolePosition (2), SdqHolePosition::HalfCovered);
    // An index past the text that was read, and past the six holes written, gives an open hole.
    EXPECT_EQ (f.getHolePosition (9), SdqHolePosition::Open);

    // Hole 5 lies beyond the three characters read. The holes between stay open: 1 0 H becomes 0 0
    // H 0 0 1.
    f.setHolePosition (5, SdqHolePosition::Covered);
    f.setHolePosition (0, SdqHolePosition::Open);
    EXPECT_EQ (f.toString(), "00H001");
}

// Each text goes through all four types, so a text that belongs to one of them also shows the
// defaults of the other three. A type tells one exact, case-sensitive text from its default:
// "FiveHole" gives five holes, while "fivehole" and "" give SixHole.
TEST (SdqChoiceTexts, OnlyTheFirstTextReadsAsZero)
{
    const struct
    {
        const char* text;
        juce::String fluteType, place, size, direction;
    } cases[] {
        { "FiveHole", "FiveHole", "Below", "Small", "NakaiTab" },
        { "Above", "SixHole", "Above", "Small", "NakaiTab" },
        { "Normal", "SixHole", "Below", "Normal", "NakaiTab" },
        { "Concert", "SixHole", "Below", "Small", "Concert" },
        { "", "SixHole", "Below", "Small", "NakaiTab" },
        { "fivehole", "SixHole", "Below", "Small", "NakaiTab" },
        { "concert", "SixHole", "Below", "Small", "NakaiTab" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (SdqFluteType::fromString (c.text).toString(), c.fluteType) << c.text;
        EXPECT_EQ (NewPartPlace::fromString (c.text).toString(), c.place) << c.text;
        EXPECT_EQ (NewPartSize::fromString (c.text).toString(), c.size) << c.text;
        EXPECT_EQ (TransposeDirection::fromString (c.text).toString(), c.direction) << c.text;
    }

    // A number outside a type's choices also ends at the default.
    EXPECT_EQ (SdqFluteType (7).toString(), "SixHole");
    EXPECT_EQ (TransposeDirection (-1).toString(), "NakaiTab");
    EXPECT_EQ (SdqFluteType().getId(), SdqFluteType::SixHole);
    EXPECT_EQ (SdqFluteType::fromString ("FiveHole").getHoleCount(), 5);
    EXPECT_EQ (SdqFluteType::fromString ("SixHole").getHoleCount(), 6);
}

// The two directions mirror each other: G4 lies a minor second above F#4, so it gives -Min2
// towards the tab and Min2 towards concert pitch, with degrees -1 and 1 but the same type code.
// Spelling counts, as Gb4 gives a diminished second where F#4 gives Per1. The octave does not
// alter the interval; it is reported apart as the distance from octave 4, so C5 gives 1 and D2
// gives -2.
TEST (FluteKeyTransposition, IntervalDegreeCodeAndOctaves)
{
    const struct
    {
        const char* key;
        const char* tab;
        int tabDegree;
        const char* tabCode;
        const char* concert;
        int concertDegree;
        const char* concertCode;
        int octaves;
    } cases[] {
        { "F#4", "Per1", 0, "5", "Per1", 0, "5", 0 },
        { "G4", "-Min2", -1, "4", "Min2", 1, "4", 0 },
        { "A4", "-Min3", -2, "4", "Min3", 2, "4", 0 },
        { "E4", "Maj2", 1, "5", "-Maj2", -1, "5", 0 },
        { "C5", "Aug4", 3, "6", "-Aug4", -3, "6", 1 },
        { "G3", "-Min2", -1, "4", "Min2", 1, "4", -1 },
        { "Ab4", "-Dim3", -2, "3", "Dim3", 2, "3", 0 },
        { "Gb4", "-Dim2", -1, "3", "Dim2", 1, "3", 0 },
        { "F#", "Per1", 0, "5", "Per1", 0, "5", 0 },   // no octave: taken as octave 4
        { "", "Per1", 0, "5", "Per1", 0, "5", 0 },
        { "D2", "Maj3", 2, "5", "-Maj3", -2, "5", -2 },
    };

    for (const auto& c : cases)
    {
        const FluteKey key (c.key);
        const auto tab = key.getTransposeIntervalInfo (TransposeDirection::NakaiTab);
        const auto concert = key.getTransposeIntervalInfo (TransposeDirection::Concert);
        EXPECT_EQ (tab.interval.toString(), c.tab) << c.key;
        EXPECT_EQ (tab.interval.getDegree().getZeroBased(), c.tabDegree) << c.key;
        EXPECT_EQ (tab.interval.getTypeInHostFormat(), c.tabCode) << c.key;
        EXPECT_EQ (concert.interval.toString(), c.concert) << c.key;
        EXPECT_EQ (concert.interval.getDegree().getZeroBased(), c.concertDegree) << c.key;
        EXPECT_EQ (concert.interval.getTypeInHostFormat(), c.concertCode) << c.key;
        EXPECT_EQ (tab.concertOctaves, c.octaves) << c.key;
        EXPECT_EQ (concert.concertOctaves, c.octaves) << c.key;
    }
}

TEST (FluteKeyTransposition, EmptyKeyReadsAsFSharp)
{
    // The text gets no octave here, although the transposition above counts the empty key as
    // octave 4.
    EXPECT_EQ (FluteKey ("").toString(), "F#");
    EXPECT_EQ (FluteKey ("G3").toString(), "G3");
}

// The range belongs to the written notes and does not move with the key: 66 to 82 for a G3 flute
// as for a C5 one.
TEST (FluteKeyTransposition, PlayableRangeIsTheSameForEveryKey)
{
    for (const auto* text : { "F#4", "G3", "C5", "Bb2", "" })
    {
        const auto info = FluteKey (text).getPlayableNotesInfo();
        EXPECT_EQ (info.lowestPitch, 66) << text;
        EXPECT_EQ (info.highestPitch, 82) << text;
        EXPECT_EQ (info.uncomfortablePitches, juce::Array<int> ({ 67 })) << text;
    }
}
} // namespace
} // namespace sdq
