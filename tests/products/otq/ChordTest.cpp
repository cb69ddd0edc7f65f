/*
 * Checks how a Chord turns its suffix list into intervals and then into spelled pitches. Each
 * suffix contributes its own intervals in list order, and the results are joined without sorting
 * or removing repeats. calcStaffPitches puts the root first and then one pitch for each interval,
 * using the diatonic root for the letter and octave and the chromatic root for the sounding pitch,
 * from which the accidental follows.
 */
#include "products/otq/Chord.h"

#include <gtest/gtest.h>

namespace
{
namespace otq_chord_test
{
namespace
{
using otq::Chord;

// The default roots spell C4: diatonic steps run seven to the octave, so 35 is the C that goes
// with MIDI note 60, and 28 is the C below it.
Chord chordWith (const char* suffixList, int diatonicRoot = 35, int chromaticRoot = 60)
{
    Chord chord;
    chord.tree.setProperty (Chord::suffixList, suffixList, nullptr);
    chord.tree.setProperty (Chord::diatonicRoot, diatonicRoot, nullptr);
    chord.tree.setProperty (Chord::chromaticRoot, chromaticRoot, nullptr);
    return chord;
}

// Shows the semitones beside the name, so a wrong size fails even when the interval's name is
// right.
juce::StringArray intervalTexts (const Chord& chord)
{
    juce::StringArray texts;
    for (const auto& i : chord.calcIntervals())
        texts.add (i.toString() + "(" + juce::String (i.getSemitones()) + ")");
    return texts;
}

juce::StringArray pitchTexts (const Chord& chord)
{
    juce::StringArray texts;
    for (const auto& p : chord.calcStaffPitches())
        texts.add (p.toString());
    return texts;
}

TEST (ChordIntervals, EachSuffixAddsItsIntervalsInOrder)
{
    // Order matters in these strings: "sus9" gives its ninth before its fifth, and "m,7" keeps
    // both thirds and both fifths.
    const struct { const char* suffixes; const char* intervals; } cases[] = {
        { "maj", "Maj3(4) Per5(7)" },
        { "m", "Min3(3) Per5(7)" },
        { "dim", "Min3(3) Dim5(6)" },
        { "aug", "Maj3(4) Aug5(8)" },
        { "5", "Per5(7)" },
        { "7", "Maj3(4) Per5(7) Min7(10)" },
        { "maj7", "Maj3(4) Per5(7) Maj7(11)" },
        { "dim7", "Min3(3) Dim5(6) Dim7(9)" },
        { "halfdim", "Min3(3) Dim5(6) Min7(10)" },
        { "9", "Maj3(4) Per5(7) Min7(10) Maj9(14)" },
        { "maj9", "Maj3(4) Per5(7) Maj7(11) Maj9(14)" },
        { "dim9", "Min3(3) Dim5(6) Dim7(9) Maj9(14)" },
        { "11", "Maj3(4) Per5(7) Min7(10) Maj9(14) Per11(17)" },
        { "maj11", "Maj3(4) Per5(7) Maj7(11) Maj9(14) Per11(17)" },
        { "dim11", "Min3(3) Dim5(6) Dim7(9) Maj9(14) Per11(17)" },
        { "13", "Maj3(4) Per5(7) Min7(10) Maj9(14) Maj13(21)" },
        { "maj13", "Maj3(4) Per5(7) Maj7(11) Maj9(14) Maj13(21)" },
        { "dim13", "Min3(3) Dim5(6) Dim7(9) Maj9(14) Maj13(21)" },
        { "add2", "Maj2(2)" },
        { "add4", "Per4(5)" },
        { "add9", "Maj9(14)" },
        { "add13", "Maj13(21)" },
        { "6/9", "Maj6(9) Maj9(14)" },
        { "add6/9", "Maj6(9) Maj9(14)" },
        { "sus2", "Maj2(2) Per5(7)" },
        { "sus4", "Per4(5) Per5(7)" },
        { "sus9", "Maj9(14) Per5(7)" },
        { "sus2/4", "Maj2(2) Per4(5) Per5(7)" },
        { "m,7", "Min3(3) Per5(7) Maj3(4) Per5(7) Min7(10)" },
        { "7,b9,#11", "Maj3(4) Per5(7) Min7(10)" },
        // Alterations, markers, "6" and unknown texts add nothing.
        { "b5,#5,b6,6,b9,#9,#4,#11,b13", "" },
        { "omit3,omit5,alt,nc,/", "" },
        { "xyz,", "" },
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (intervalTexts (chordWith (c.suffixes)).joinIntoString (" "), c.intervals) << c.suffixes;
}

TEST (ChordStaffPitches, RootThenEachIntervalAboveIt)
{
    // The roots' spelling decides the accidentals. For "halfdim" on 36 and 61, the diminished
    // fifth lies four steps and six semitones up, at step 40 and note 67; step 40 is A4, which is
    // 69 unaltered, hence Abb4.
    const struct { const char* suffixes; int diatonicRoot; int chromaticRoot; const char* pitches; } cases[] = {
        { "m,7", 35, 60, "C4 Eb4 G4 E4 G4 Bb4" },
        { "7", 28, 48, "C3 E3 G3 Bb3" },
        { "maj", 31, 53, "F3 A3 C4" },
        { "dim7", 32, 56, "G#3 B3 D4 F4" },           // G#: diatonic G3, one sharp
        { "halfdim", 36, 61, "Db4 Fb4 Abb4 Cb5" },      // the host spelled the root as Db
        { "sus4", 30, 51, "Eb3 Ab3 Bb3" },
        { "b9,#11", 35, 60, "C4" },
        { "", 34, 59, "B3" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (pitchTexts (chordWith (c.suffixes, c.diatonicRoot, c.chromaticRoot)).joinIntoString (" "), c.pitches)
            << c.suffixes;
}

// With neither root set, the chromatic root counts as -1 and the intervals are still added to it:
// -1 + 4 = 3 for the third and -1 + 7 = 6 for the fifth.
TEST (ChordStaffPitches, MissingRootStillGetsItsIntervals)
{
    Chord chord;
    chord.tree.setProperty (Chord::suffixList, "maj", nullptr);

    const auto pitches = chord.calcStaffPitches();
    // Stops the test on a wrong size, since the indexing below would otherwise read past the end.
    ASSERT_EQ (pitches.size(), 3u);
    EXPECT_EQ (pitches[0].getMidiNumber(), -1);
    EXPECT_EQ (pitches[1].getMidiNumber(), 3);
    EXPECT_EQ (pitches[2].getMidiNumber(), 6);
}
} // namespace
} // namespace otq_chord_test
} // namespace
