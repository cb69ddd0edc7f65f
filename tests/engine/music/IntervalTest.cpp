/*
 * Checks how intervals are read from text, written back, measured in semitones, derived from two
 * pitches and coded for the host. Apart from two edge-case tests, each test walks a table and puts
 * the failing input in its message. The number counts staff steps starting at 1, its sign gives
 * the direction, and the type adjusts the size within that number.
 */
#include "engine/music/Interval.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
namespace interval_test
{
namespace
{
using music::Interval;
using music::Pitch;
using Type = Interval::Type;

TEST (IntervalText, ParsesAndFitsTheType)
{
    // A text without digits gets number 0 but can still have a type, as Maj shows.
    const struct { const char* text; int number; Type type; const char* written; } cases[] = {
        { "Maj3", 3, Type::Maj, "Maj3" },
        { "-Per5", -5, Type::Per, "-Per5" },
        { "Aug4", 4, Type::Aug, "Aug4" },
        { "Min10", 10, Type::Min, "Min10" },
        { "Maj4", 4, Type::Per, "Per4" },        // Maj and Min become Per on perfect numbers
        { "Min12", 12, Type::Per, "Per12" },
        { "Per3", 3, Type::Maj, "Maj3" },        // and Per becomes Maj on the others
        { "Dim4", 4, Type::Dim, "Dim4" },
        { "Dim7", 7, Type::Dim, "Dim7" },
        { "-Min6", -6, Type::Min, "-Min6" },
        { "Min-6", -6, Type::Min, "-Min6" },     // a minus anywhere descends
        { "Xyz5", 5, Type::Undefined, "Und5" },
        { "maj3", 3, Type::Undefined, "Und3" },  // type names are case-sensitive
        { "Maj", 0, Type::Maj, "Maj0" },
        { "", 0, Type::Undefined, "Und0" },
        { "Ma", 0, Type::Undefined, "Und0" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto i = Interval::fromString (c.text);
        EXPECT_EQ (i.getNumber(), c.number);
        EXPECT_EQ (i.getType(), c.type);
        EXPECT_EQ (i.toString(), c.written);
        // Writing need not give back the text that was read: Maj4 comes out as Per4. Reading the
        // written form again must change nothing more.
        EXPECT_EQ (Interval::fromString (i.toString()), i);
    }
}

TEST (IntervalText, HugeNumbersDoNotOverflow)
{
    const auto i = Interval::fromString ("-Per2147483647");
    EXPECT_EQ (i.getNumber(), -2147483647);
    EXPECT_EQ (i.toString(), "-Per2147483647");
    // This interval spans 2147483646 staff steps, which is 306783378 octaves or 3681400536
    // semitones. That is beyond int, so the result stops at the lowest value instead of wrapping
    // round.
    EXPECT_EQ (i.getSemitones(), std::numeric_limits<int>::min());

    // The lowest int has no positive counterpart in int, so its digits cannot be produced by plain
    // negation.
    const Interval lowest { std::numeric_limits<int>::min(), Type::Per };
    EXPECT_EQ (lowest.toString(), "-Per2147483648");
    EXPECT_EQ (lowest.getSemitones(), std::numeric_limits<int>::min());
}

TEST (IntervalSize, Semitones)
{
    // Each octave adds twelve: Maj9 is 12 + 2 = 14. Dim takes one semitone from a perfect size but
    // two from a major one, so Dim5 is 7 - 1 = 6 and Dim7 is 11 - 2 = 9. Undefined counts as the
    // perfect or major size.
    const struct { const char* text; int semitones; } cases[] = {
        { "Maj3", 4 },  { "Min3", 3 },  { "Dim7", 9 },   { "Aug4", 6 },  { "Dim5", 6 },
        { "Per8", 12 }, { "Maj9", 14 }, { "-Min3", -3 }, { "Per1", 0 },  { "Aug1", 1 },
        { "Dim1", -1 }, { "Maj2", 2 },  { "Min2", 1 },   { "Dim3", 2 },  { "Aug6", 10 },
        { "Per11", 17 }, { "Maj13", 21 }, { "Per15", 24 }, { "-Per8", -12 }, { "-Aug4", -6 },
        { "Und3", 4 },  { "Und5", 7 },  { "Maj0", 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Interval::fromString (c.text).getSemitones(), c.semitones) << c.text;
}

TEST (IntervalSize, TypesOutsideTheTableCountAsUndefined)
{
    const Interval odd { 3, (Type) 9 };
    EXPECT_EQ (odd.toString(), "Und3");
    EXPECT_EQ (odd.getSemitones(), 4);
    EXPECT_EQ (odd.getTypeInHostFormat(), "-1");
}

TEST (IntervalDegree, ZeroBasedAndPerfectBased)
{
    // The sign survives the shift to zero: 3 becomes 2 and -3 becomes -2, so 1 and -1 both give 0.
    // Perfect numbers repeat every seven steps at offsets 0, 3 and 4; 11 has offset 10, and 10 mod
    // 7 is 3.
    const struct { int number; int zeroBased; bool perfect; } cases[] = {
        { 1, 0, true },  { 2, 1, false }, { 3, 2, false }, { 4, 3, true },  { 5, 4, true },
        { 6, 5, false }, { 7, 6, false }, { 8, 7, true },  { 9, 8, false }, { 11, 10, true },
        { 12, 11, true }, { 13, 12, false }, { 15, 14, true },
        { -1, 0, true }, { -2, -1, false }, { -3, -2, false }, { -4, -3, true }, { -12, -11, true },
        { 0, 0, false },
    };

    for (const auto& c : cases)
    {
        const Interval::Degree d { c.number };
        EXPECT_EQ (d.getZeroBased(), c.zeroBased) << c.number;
        EXPECT_EQ (d.isPerfectBased(), c.perfect) << c.number;
    }
}

TEST (IntervalSetTypeSafe, FitsTheTypeToTheNumber)
{
    const struct { int number; Type asked; Type stored; } cases[] = {
        { 5, Type::Maj, Type::Per }, { 5, Type::Min, Type::Per }, { 5, Type::Dim, Type::Dim },
        { 5, Type::Aug, Type::Aug }, { 5, Type::Per, Type::Per }, { -11, Type::Min, Type::Per },
        { 3, Type::Per, Type::Maj }, { 3, Type::Min, Type::Min }, { 3, Type::Dim, Type::Dim },
        { 13, Type::Per, Type::Maj }, { 3, Type::Undefined, Type::Undefined },
    };

    for (const auto& c : cases)
    {
        Interval i { c.number, Type::Undefined };
        i.setTypeSafe (c.asked);
        EXPECT_EQ (i.getType(), c.stored) << c.number << " " << (int) c.asked;
    }
}

TEST (IntervalBetweenPitches, NumberFromStepsTypeFromSemitones)
{
    // Letters and octaves alone fix the number, then the semitones choose the type. B#3 to C4 is
    // one staff step but no semitone, one less than Min2, hence Dim2. C4 to Ebbb4 is a third of
    // one semitone, narrower than Dim3, so its type is undefined.
    const struct { const char* from; const char* to; const char* interval; } cases[] = {
        { "C4", "E4", "Maj3" },    { "E4", "C4", "-Maj3" },  { "C4", "F#4", "Aug4" },
        { "B#3", "C4", "Dim2" },   { "C4", "C4", "Per1" },   { "C4", "C#4", "Aug1" },
        { "C4", "G4", "Per5" },    { "C4", "Gb4", "Dim5" },  { "C4", "Eb4", "Min3" },
        { "C4", "C5", "Per8" },    { "C4", "D5", "Maj9" },   { "G4", "C4", "-Per5" },
        { "G4", "C5", "Per4" },
        { "C4", "Bbb4", "Dim7" },  { "A3", "C4", "Min3" },   { "C4", "Ebbb4", "Und3" },
        { "C4", "G##4", "Und5" },
    };

    for (const auto& c : cases)
    {
        const auto i = Interval::fromPitchDistance (Pitch (juce::String (c.from)), Pitch (juce::String (c.to)));
        EXPECT_EQ (i.toString(), c.interval) << c.from << " to " << c.to;
    }
}

TEST (IntervalHostFormat, TypeCodes)
{
    // Perfect and major share code 5. Dim gives 4 on perfect numbers and 3 on the others, where it
    // lies below a minor that already has 4. Direction makes no difference.
    const struct { const char* text; const char* code; } cases[] = {
        { "Per5", "5" }, { "Per1", "5" }, { "Maj3", "5" }, { "Min3", "4" }, { "Aug2", "6" },
        { "Aug4", "6" }, { "Dim5", "4" }, { "Dim4", "4" }, { "Dim1", "4" }, { "-Dim12", "4" },
        { "Dim7", "3" }, { "Dim3", "3" }, { "-Dim2", "3" }, { "Dim6", "3" }, { "-Dim10", "3" },
        { "-Min6", "4" }, { "Xyz3", "-1" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Interval::fromString (c.text).getTypeInHostFormat(), c.code) << c.text;
}
} // namespace
} // namespace interval_test
} // namespace
