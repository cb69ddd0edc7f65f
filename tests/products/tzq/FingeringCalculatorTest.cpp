/*
 * Exercises the calculator that turns a chord and a tuning into ranked guitar voicings. Voicings
 * are compared as six frets from the lowest string to the highest, where -1 is a silent string, 0
 * an open one and a positive number a stop. Some tests feed such arrays straight to the static
 * helpers for validity, finger count and score; others take whole result lists and turn them back
 * into frets. The score links the two: 10000 for a sounding string, less 100 per fret of the
 * lowest stop and 10 per finger, so an expected order can be worked out by hand.
 */
#include "CalculatorFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tzq
{
namespace
{
namespace fingering_calculator_test
{
namespace
{
using Frets = FingeringCalculator::Frets;
using namespace tzq::test;
using Spot = Fingering::PlayingSpot;

// Keeps the order of the variations and merges nothing, so callers can count a voicing and notice
// a repeat. Pass the tuning the variations were calculated for, since the frets are worked out
// against it.
std::vector<Frets> allFrets (const std::vector<Fingering>& variations, const juce::String& tuning)
{
    std::vector<Frets> frets;
    for (const auto& f : variations)
        frets.push_back (fretsOf (f, GuitarTuning::fromString (tuning)));
    return frets;
}

TEST (FingeringCalculator, RanksTheHandbookShapeFirst)
{
    // The two rows without a sum: E minor has its lowest stop at 2 and two fingers, 60000 - 200 -
    // 20; G major has its lowest stop at 2 and three fingers, 60000 - 200 - 30.
    const struct
    {
        const char* what;
        const char* tuning;
        std::vector<int> pitches;
        Frets first;
        int score;
    } cases[] = {
        // Six strings, lowest fret 1, three fingers: 60000 - 100 - 30.
        { "C major", standardTuning, { 60, 64, 67 }, { 0, 3, 2, 0, 1, 0 }, 59870 },
        // Barre at 1 plus three fingers: 60000 - 100 - 40.
        { "F major", standardTuning, { 65, 69, 72 }, { 1, 3, 3, 2, 1, 1 }, 59860 },
        // Open low D now belongs to the chord: 60000 - 200 - 30.
        { "D major in drop D", dropDTuning, { 62, 66, 69 }, { 0, 0, 0, 2, 3, 2 }, 59770 },
        { "E minor", standardTuning, { 64, 67, 71 }, { 0, 2, 2, 0, 0, 0 }, 59780 },
        { "G major", standardTuning, { 55, 59, 62 }, { 3, 2, 0, 0, 0, 3 }, 59770 },
    };

    for (const auto& c : cases)
    {
        const auto variations = variationsFor (c.tuning, c.pitches);
        // front() on an empty vector is undefined, so the test has to stop here when nothing was
        // found.
        ASSERT_FALSE (variations.empty()) << c.what;
        EXPECT_EQ (fretsOf (variations.front(), GuitarTuning::fromString (c.tuning)), c.first) << c.what;
        // Scores the expected frets and not the result, so a wrong shape and a wrong score show up
        // as separate failures.
        EXPECT_EQ (FingeringCalculator::scoreFingering (c.first), c.score) << c.what;
    }
}

TEST (FingeringCalculator, ConvertsToTheApplicationsFingering)
{
    // auto takes a copy of the element, which must outlive the temporary vector it comes from.
    const auto c = variationsFor (standardTuning, { 60, 64, 67 }).front();
    // Modes are keyed by string number, which runs against the fret order: index i is string 6 -
    // i. In 0 3 2 0 1 0 the open strings at indices 0, 3 and 5 become strings 6, 3 and 1.
    EXPECT_EQ (c.getStringModes(), (std::map<int, Fingering::StringMode> {
                                       { 1, Fingering::open }, { 3, Fingering::open }, { 6, Fingering::open } }));
    // A spot reads string, fret, finger. The spots run from the low strings to the high ones, and
    // the calculator leaves the finger unset.
    EXPECT_EQ (c.getPlayingSpots(), (std::vector<Spot> { { 5, 3, std::nullopt }, { 4, 2, std::nullopt },
                                                         { 2, 1, std::nullopt } }));
    EXPECT_FALSE (c.getBarreOp().has_value());
    EXPECT_EQ (c.getName(), "");

    // The barre alone stops the strings under it: no spot and no mark at the barre's fret.
    const auto f = variationsFor (standardTuning, { 65, 69, 72 }).front();
    EXPECT_EQ (f.getBarreOp(), 1);
    EXPECT_EQ (f.getPlayingSpots(), (std::vector<Spot> { { 5, 3, std::nullopt }, { 4, 3, std::nullopt },
                                                         { 3, 2, std::nullopt } }));
    EXPECT_TRUE (f.getStringModes().empty());
    // Listed from string 1 to string 6: 64 + 1, 59 + 1, 55 + 2, 50 + 3, 45 + 3 and 40 + 1. Strings
    // 1, 2 and 6 get their fret from the barre alone.
    EXPECT_EQ (f.getMidiPitches (GuitarTuning()), (std::vector<int> { 65, 60, 57, 53, 48, 41 }));

    // Silence has to be marked string by string in the converted fingering, because a fingering
    // with nothing set rings all six open strings.
    FingeringCalculator::FingeringInfo muted;
    muted.frets = { -1, -1, -1, -1, -1, -1 };
    EXPECT_TRUE (FingeringCalculator::toAppFingering (muted).getMidiPitches (GuitarTuning()).empty());
}

TEST (FingeringCalculator, KeepsLesserVoicingsFurtherDown)
{
    // A full barre at fret 8 scores 60000 - 800 - 40 = 59160 and so ranks above the five-string
    // open shape at 49870. Both must be in the list, whatever their places.
    const auto variations = variationsFor (standardTuning, { 60, 64, 67 });
    const auto frets = allFrets (variations, standardTuning);

    // The open C shape without the low E: five strings, 50000 - 100 - 30.
    const Frets fiveStringC { -1, 3, 2, 0, 1, 0 };
    EXPECT_EQ (std::count (frets.begin(), frets.end(), fiveStringC), 1);
    EXPECT_EQ (FingeringCalculator::scoreFingering (fiveStringC), 49870);

    // The barre form at the eighth fret.
    EXPECT_EQ (std::count (frets.begin(), frets.end(), Frets { 8, 10, 10, 9, 8, 8 }), 1);
}

TEST (FingeringCalculator, ReachesTheTopFretOfEachWindow)
{
    // A/G#: the nut window reaches fret 4 next to open strings.
    const auto slash = allFrets (variationsFor (standardTuning, { 57, 61, 64, 68 }), standardTuning);
    // From the low string up this sounds G#, A, E, A, C# and E. The stops at 4 and 2 keep within
    // the span limit, and the open strings are allowed because the window starts at the nut.
    EXPECT_EQ (std::count (slash.begin(), slash.end(), Frets { 4, 0, 2, 2, 2, 0 }), 1);

    // E major: the last window ends at fret 16 (G# on the low string), nothing lies above it.
    int highest = 0;
    // A voicing's highest fret is enough here: muted strings are -1 and can never raise the
    // maximum, which starts at 0.
    for (const auto& frets : allFrets (variationsFor (standardTuning, { 64, 68, 71 }), standardTuning))
        highest = std::max (highest, *std::max_element (frets.begin(), frets.end()));
    // Equality checks both sides of the limit: no voicing goes beyond fret 16, and at least one
    // gets there.
    EXPECT_EQ (highest, 16);
}

TEST (FingeringCalculator, GivesNothingForChordsSixStringsCannotSound)
{
    // This state has a tuning but no chord child, so getChord() hands over a chord whose tree is
    // invalid. The calculator must answer that with an empty list.
    State noChord;
    noChord.getTree().setProperty (State::guitarTuning, standardTuning, nullptr);
    EXPECT_TRUE (FingeringCalculator (noChord).calculateVariations (noChord.getChord()).empty());

    EXPECT_TRUE (variationsFor (standardTuning, {}).empty());
    // A string sounds one note at a time, so seven different pitch classes cannot fit on six
    // strings.
    EXPECT_TRUE (variationsFor (standardTuning, { 60, 62, 64, 65, 67, 69, 71 }).empty());
    EXPECT_TRUE (variationsFor (standardTuning, { 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71 }).empty());

    // Six pitch classes fit, but only with every string sounding.
    const auto sixNotes = variationsFor (standardTuning, { 48, 52, 55, 58, 62, 69 });
    // Without this check the loop below would pass on an empty list.
    EXPECT_FALSE (sixNotes.empty());
    for (const auto& frets : allFrets (sixNotes, standardTuning))
        EXPECT_EQ (std::count (frets.begin(), frets.end(), -1), 0);
}

TEST (FingeringCalculator, ReadsPitchClassesWhateverTheOctave)
{
    // The three lists reduce to the classes 0, 4 and 7. In the second, 72 and 60 are both class 0,
    // so a doubled tone must change nothing; in the third, -8 must become 4, although the %
    // operator gives -8 for it.
    const auto low = allFrets (variationsFor (standardTuning, { 36, 40, 43 }), standardTuning);
    const auto high = allFrets (variationsFor (standardTuning, { 72, 88, 103, 60 }), standardTuning);
    const auto negative = allFrets (variationsFor (standardTuning, { -12, -8, -5 }), standardTuning);
    // Guards the comparisons below, as two empty lists would be equal too.
    EXPECT_FALSE (low.empty());
    EXPECT_EQ (low, high);
    EXPECT_EQ (low, negative);
}

TEST (FingeringCalculator, ChecksSpanAndUnbrokenRun)
{
    // Two rules are checked: the sounding strings must be neighbours, and the highest stop may lie
    // at most 3 frets above the lowest. An all-muted array breaks neither and counts as valid, so
    // a true result does not mean that something sounds.
    const struct { Frets frets; bool valid; } cases[] = {
        { { -1, 3, 2, 0, 1, 0 }, true },
        { { 3, -1, 2, 0, 1, 0 }, false },      // muted string between sounding ones
        { { 0, 0, -1, 0, -1, 0 }, false },
        { { -1, -1, 2, 2, -1, -1 }, true },    // muted at both ends only
        { { 1, -1, -1, -1, -1, 5 }, false },
        { { 1, 3, 3, 2, 1, 5 }, false },       // fretted span 4
        { { 1, 3, 3, 2, 1, 4 }, true },        // span 3
        { { 0, 5, 0, 0, 0, 0 }, true },        // open strings do not count towards the span
        { { -1, -1, -1, -1, -1, -1 }, true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (FingeringCalculator::isValid (c.frets), c.valid)
            << c.frets[0] << "," << c.frets[1] << "," << c.frets[2] << "," << c.frets[3] << "," << c.frets[4]
            << "," << c.frets[5];
}

TEST (FingeringCalculator, CountsFingersWithABarreOnlyWithoutOpenStrings)
{
    // A barre needs no open string and at least two strings at the lowest stopped fret. It counts
    // as one finger however many strings it covers, and a stop above it takes one more: 1 3 3 2 1
    // 1 is the barre plus three, 4. Without a barre a stop costs one finger, so the second row
    // reaches 5; the count is not capped at a playable number.
    const struct { Frets frets; bool barre; int barreFret; int fingers; } cases[] = {
        { { 1, 3, 3, 2, 1, 1 }, true, 1, 4 },
        { { 1, 0, 3, 2, 1, 1 }, false, -1, 5 },     // an open string rules the barre out
        { { 0, 2, 2, 0, 0, 0 }, false, -1, 2 },
        { { 0, 0, 0, 0, 0, 0 }, false, -1, 0 },
        { { -1, -1, -1, -1, -1, -1 }, false, -1, 0 },
        { { -1, -1, 5, 5, 5, 5 }, true, 5, 1 },
        { { -1, 3, 5, 5, 5, 3 }, true, 3, 4 },      // barre at the lowest fret, three stops above
        { { -1, 3, 2, 2, 2, -1 }, true, 2, 2 },
        { { -1, 1, 3, 3, 3, -1 }, false, -1, 4 },   // only one string at the lowest fret
    };

    for (const auto& c : cases)
    {
        const auto info = FingeringCalculator::analyzeFingers (c.frets);
        EXPECT_EQ (info.hasBarre, c.barre) << c.frets[0] << c.frets[1] << c.frets[2] << c.frets[3];
        // -1 stands for no barre, since 0 would read as the nut.
        EXPECT_EQ (info.barreFret, c.barreFret);
        EXPECT_EQ (info.fingers, c.fingers);
        // The frets travel along in the result, because toAppFingering takes this one object and
        // needs them.
        EXPECT_EQ (info.frets, c.frets);
    }
}

TEST (FingeringCalculator, ScoresStringsThenPositionThenFingers)
{
    // With no stopped string there is neither a position nor a finger to pay for, so six open
    // strings keep the full 60000 and six muted ones give 0.
    const struct { Frets frets; int score; } cases[] = {
        { { 0, 2, 2, 1, 0, 0 }, 60000 - 100 - 30 },
        { { 1, 3, 3, 2, 1, 1 }, 60000 - 100 - 40 },
        { { -1, -1, 0, 2, 3, 2 }, 40000 - 200 - 30 },
        { { 0, 0, 0, 0, 0, 0 }, 60000 },
        { { -1, -1, -1, -1, -1, -1 }, 0 },
        { { 8, 10, 10, 9, 8, 8 }, 60000 - 800 - 40 },
    };

    // For the comparison after this loop: the six-string shape at fret 12 scores 60000 - 1200 - 40
    // = 58760, the five-string one 49870. With stops no higher than 16 and four fingers, the
    // deductions stay within 1640, far below the 10000 of a string.
    for (const auto& c : cases)
        EXPECT_EQ (FingeringCalculator::scoreFingering (c.frets), c.score);

    // One more sounding string outweighs any position.
    EXPECT_GT (FingeringCalculator::scoreFingering ({ 12, 14, 14, 13, 12, 12 }),
               FingeringCalculator::scoreFingering ({ -1, 3, 2, 0, 1, 0 }));
}

TEST (FingeringCalculator, ListsAVoicingFoundInTwoWindowsOnce)
{
    // The F barre (frets 1 to 3) lies in the windows starting at the nut and at fret 1.
    const auto frets = allFrets (variationsFor (standardTuning, { 65, 69, 72 }), standardTuning);
    EXPECT_EQ (std::count (frets.begin(), frets.end(), Frets { 1, 3, 3, 2, 1, 1 }), 1);

    // A set drops repeats, so equal sizes prove that no voicing in the whole list occurs twice,
    // not just the F barre.
    const std::set<Frets> unique (frets.begin(), frets.end());
    EXPECT_EQ (unique.size(), frets.size());
}

TEST (FingeringCalculator, FollowsTheStatesTuningAtEachCall)
{
    auto state = makeState (standardTuning, { 62, 66, 69 });
    // Built once and kept through the tuning changes below, so a tuning cached at construction
    // would make the later checks fail.
    FingeringCalculator calculator (state);

    // Low E is no tone of D major: the low string plays F#, 60000 - 200 - 40.
    const auto standardFirst = fretsOf (calculator.calculateVariations (state.getChord()).front(), GuitarTuning());
    // Open strings rule out a barre, so the four stops need four fingers.
    EXPECT_EQ (standardFirst, (Frets { 2, 0, 0, 2, 3, 2 }));

    state.getTree().setProperty (State::guitarTuning, dropDTuning, nullptr);
    const auto dropDFirst = fretsOf (calculator.calculateVariations (state.getChord()).front(),
                                     GuitarTuning::fromString (dropDTuning));
    // The low string now rings open on D instead of being stopped at 2, which saves a finger and
    // raises the score by 10.
    EXPECT_EQ (dropDFirst, (Frets { 0, 0, 0, 2, 3, 2 }));

    // A tuning text that cannot be read means standard tuning.
    state.getTree().setProperty (State::guitarTuning, "64,59,55", nullptr);
    EXPECT_EQ (fretsOf (calculator.calculateVariations (state.getChord()).front(), GuitarTuning()), standardFirst);
}

// What must hold for every variation of any chord in any tuning.
TEST (FingeringCalculator, OffersOnlyPlayableVoicingsInRankOrder)
{
    const char* tunings[] = { "64,59,55,50,45,40", "63,58,54,49,44,39", "64,59,55,50,45,38",
                              "62,59,55,50,43,38", "62,57,54,50,45,38", "64,59,55,50,43,36" };
    // Includes the extremes: a single tone, two tones, and six classes that need a string each.
    const std::vector<int> chords[] = {
        { 60, 64, 67 }, { 65, 69, 72 }, { 57, 60, 64, 67 }, { 55, 59, 62, 65 }, { 62, 65, 68, 71 },
        { 60, 62, 67 }, { 48, 52, 55, 58, 62, 69 }, { 64 }, { 40, 47 },
    };

    // Counts the variations over all pairs of tuning and chord. A pair may yield none, in which
    // case its inner loop checks nothing.
    size_t checked = 0;
    for (const auto* tuningText : tunings)
    {
        const auto tuning = GuitarTuning::fromString (tuningText);
        for (const auto& pitches : chords)
        {
            std::set<int> chordClasses;
            for (auto p : pitches)
                chordClasses.insert (FingeringCalculator::pitchClass (p));

            const auto variations = variationsFor (tuningText, pitches);
            checked += variations.size();

            // Starts at the largest int so that the first variation passes the order check.
            // previousFrets needs no such start value, as it is read only after two equal scores.
            int previousScore = std::numeric_limits<int>::max();
            Frets previousFrets {};
            std::set<Frets> seen;
            for (const auto& variation : variations)
            {
                const auto frets = fretsOf (variation, tuning);
                SCOPED_TRACE (testing::Message() << tuningText << " variation " << variation.toString());

                // insert() reports false in second when the voicing was already there.
                EXPECT_TRUE (seen.insert (frets).second) << "listed twice";
                EXPECT_TRUE (FingeringCalculator::isValid (frets));
                EXPECT_LE (FingeringCalculator::analyzeFingers (frets).fingers, 4);

                std::set<int> sounding;
                bool hasOpen = false;
                int highest = 0;
                for (int i = 0; i < 6; ++i)
                {
                    if (frets[(size_t) i] < 0)
                        continue;
                    // Index 0 is the lowest string here, in step with the order of the frets. The
                    // sum is the sounding pitch.
                    const auto pc = FingeringCalculator::pitchClass (tuning.getOpenStringMidiPitchLowToHigh (i)
                                                                     + frets[(size_t) i]);
                    EXPECT_TRUE (chordClasses.contains (pc)) << "a string plays no chord tone";
                    sounding.insert (pc);
                    hasOpen = hasOpen || frets[(size_t) i] == 0;
                    highest = std::max (highest, frets[(size_t) i]);
                }
                // Sets ignore doubled tones, so a chord tone on several strings is fine, but a
                // tone that no string sounds fails here.
                EXPECT_EQ (sounding, chordClasses) << "a chord tone is missing";
                EXPECT_LE (highest, 16);
                if (hasOpen)
                {
                    // Only the window at the nut may use open strings, so one open string caps the
                    // stops at fret 4.
                    EXPECT_LE (highest, 4) << "open strings only with the nut window";
                }

                const auto score = FingeringCalculator::scoreFingering (frets);
                EXPECT_LE (score, previousScore);
                if (score == previousScore)
                {
                    // Ties are settled by comparing frets from the low string up, smaller first,
                    // so the order is the same on each run. Strictly less also rules out
                    // neighbours that are equal.
                    EXPECT_LT (previousFrets, frets) << "equal scores keep fret order";
                }
                previousScore = score;
                previousFrets = frets;
            }
        }
    }
    // Keeps the test from passing on empty or nearly empty results.
    EXPECT_GT (checked, 1000u);
}
} // namespace
} // namespace fingering_calculator_test
} // namespace
} // namespace tzq
