/*
 * Feeds JSON replies to a ScoreLoader and reads the result back through the score's bars, staves,
 * staff bars and chords. A loader is bound to one Score, and each load replaces what that score
 * held. The return value tells only whether the reply was an object: bad entries deeper down are
 * skipped or converted while load still succeeds. Most replies are literal JSON or come from the
 * shared reply builder, while the last test goes through JsonText to cover numbers too large for
 * an int.
 */
#include "products/otq/ScoreLoader.h"

#include "OtqFetchReply.h"
#include "engine/utils/JsonText.h"

#include <gtest/gtest.h>

namespace
{
namespace otq_score_loader_test
{
namespace
{
using namespace otq;

// Text that does not parse comes back as a void var, so a typo in a test's JSON shows up as a
// failed load.
juce::var parse (const char* json)
{
    return juce::JSON::parse (juce::String (json));
}

TEST (ScoreLoading, FillsBarsStavesAndChords)
{
    Score score;
    ScoreLoader loader { score };

    // Mixes in a length given as text, pitches as texts next to a fraction, a suffix that will not
    // be recognised, and a staff without bars.
    const auto reply = parse (R"({
        "barList": [ { "barNumber": 3, "length": 1024 }, { "barNumber": 4, "length": "768" } ],
        "staffList": [
          { "staffNum": 2, "staffBarList": [
              { "barNumber": 3, "chordList": [
                  { "pos": 512, "name": "C7", "chromaticBass": 48, "diatonicBass": 28, "diatonicRoot": 28,
                    "chromaticRoot": 48, "pitchList": ["48", "52", "55", 58.9], "suffixList": ["7", "b9", "Foo"] } ] },
              { "barNumber": 4, "chordList": [] } ] },
          { "staffNum": 5 } ] })");

    ASSERT_TRUE (loader.load (reply));

    const auto bars = score.getBarList();
    ASSERT_EQ (bars.getNumChildren(), 2);
    EXPECT_EQ (Bar (bars.getChild (1)).getBarNumber(), 4);
    EXPECT_EQ (Bar (bars.getChild (1)).getLength(), 768);

    const auto staves = score.getStaffList();
    ASSERT_EQ (staves.getNumChildren(), 2);
    Staff first { staves.getChild (0) };
    EXPECT_EQ (first.getStaffNum(), 2);
    EXPECT_EQ (Staff (staves.getChild (1)).getStaffNum(), 5);
    // A missing staffBarList leaves no list at all, unlike the empty chordList of bar 4, which is
    // kept as an empty list.
    EXPECT_FALSE (Staff (staves.getChild (1)).findStaffBarList().has_value());

    const auto chords = first.getAllChords();
    ASSERT_EQ (chords.size(), 1u);
    const auto& c = chords[0];
    // The chord's JSON holds no bar number. It is taken from the staff bar around it.
    EXPECT_EQ (c.getBarId(), 3);
    EXPECT_EQ (c.getPos(), 512);
    EXPECT_EQ (c.getName(), "C7");
    EXPECT_EQ (c.getChromaticBass(), 48);
    EXPECT_EQ (c.getDiatonicBass(), 28);
    EXPECT_EQ (c.getDiatonicRoot(), 28);
    EXPECT_EQ (c.getChromaticRoot(), 48);
    // 58.9 is cut to 58, not rounded to 59.
    EXPECT_EQ (c.tree.getProperty (Chord::pitchList).toString(), "48,52,55,58");
    // The unrecognised "Foo" turns into an empty text but keeps its place, hence the trailing
    // comma.
    EXPECT_EQ (c.tree.getProperty (Chord::suffixList).toString(), "7,b9,");

    ASSERT_TRUE (first.findStaffBar (4).has_value());
    EXPECT_EQ (first.findStaffBar (4)->getChordList().getNumChildren(), 0);
}

TEST (ScoreLoading, RepliesThatAreNoObjectLeaveTheModelEmpty)
{
    Score score;
    ScoreLoader loader { score };
    // Fills the model first. Without this, finding it empty after the failed loads would prove
    // nothing.
    ASSERT_TRUE (loader.load (test::makeFetchReply (test::fourFourBars (2), { { 1, 0, 48, { 48 }, {} } })));

    // The array is valid JSON, yet it is refused like the plain values because the top level has
    // to be an object.
    for (const auto& reply : { juce::var (false), juce::var(), juce::var ("text"), parse ("[1, 2]") })
    {
        EXPECT_FALSE (loader.load (reply));
        EXPECT_EQ (score.tree.getNumChildren(), 0) << "both lists are gone";
    }
}

TEST (ScoreLoading, EveryLoadReplacesThePrevious)
{
    Score score;
    ScoreLoader loader { score };
    loader.load (test::makeFetchReply (test::fourFourBars (4), {}));
    // Two bars afterwards, not six, show that the second load does not append.
    loader.load (test::makeFetchReply (test::fourFourBars (2), {}));
    EXPECT_EQ (score.getBarList().getNumChildren(), 2);
    EXPECT_EQ (score.getStaffList().getNumChildren(), 1);
}

TEST (ScoreLoading, WrongTypesAreSkippedOrConverted)
{
    Score score;
    ScoreLoader loader { score };

    const auto reply = parse (R"({
        "barList": [ 7, "x", { "barNumber": "2" }, null, [ 1, 2 ] ],
        "staffList": [ "staff", { "staffNum": "9", "staffBarList": [ 3, { "barNumber": 1, "chordList": "none" },
                                                                  { "barNumber": 1, "chordList": [ 5, { }, [ ] ] } ] } ] })");
    ASSERT_TRUE (loader.load (reply));

    const auto bars = score.getBarList();
    // Of the five entries only the object becomes a bar. Its number is converted from text, and
    // its missing length reads as 0.
    ASSERT_EQ (bars.getNumChildren(), 1);
    EXPECT_EQ (Bar (bars.getChild (0)).getBarNumber(), 2);
    EXPECT_EQ (Bar (bars.getChild (0)).getLength(), 0);

    ASSERT_EQ (score.getStaffList().getNumChildren(), 1);
    Staff staff { score.getStaffList().getChild (0) };
    EXPECT_EQ (staff.getStaffNum(), 9);
    // Both objects survive although they share bar number 1 and one has a text for its chord list.
    // Only the bare 3 is dropped.
    EXPECT_EQ (staff.getStaffBarList().getNumChildren(), 2);

    const auto chords = staff.getAllChords();
    ASSERT_EQ (chords.size(), 1u) << "the empty object is a chord, the number is not";
    EXPECT_EQ (chords[0].getName(), "");
    EXPECT_EQ (chords[0].getChromaticBass(), 0);
    // Missing lists set no property, and reading the pitches must still work and give an empty
    // result.
    EXPECT_FALSE (chords[0].tree.hasProperty (Chord::pitchList));
    EXPECT_FALSE (chords[0].tree.hasProperty (Chord::suffixList));
    EXPECT_TRUE (chords[0].getPitchList().getPitches().empty());

    // Missing root numbers read as -1, the others as 0.
    EXPECT_EQ (Chord().getChromaticRoot(), -1);
    EXPECT_EQ (Chord().getDiatonicRoot(), -1);
    EXPECT_EQ (Chord().getChromaticBass(), 0);
}

// One text is read in two ways: "7x" is not stored as the staff bar's number, but its leading
// digits still give the chord bar id 7.
TEST (ScoreLoading, BarNumberThatIsNoIntegerStillNumbersTheChords)
{
    Score score;
    ScoreLoader loader { score };

    const auto reply = parse (R"({ "staffList": [ { "staffNum": 1, "staffBarList": [
        { "barNumber": "7x", "chordList": [ { "pos": 0 } ] } ] } ] })");
    ASSERT_TRUE (loader.load (reply));

    Staff staff { score.getStaffList().getChild (0) };
    StaffBar bar { staff.getStaffBarList().getChild (0) };
    EXPECT_FALSE (bar.tree.hasProperty (StaffBar::barNumber));
    ASSERT_EQ (staff.getAllChords().size(), 1u);
    EXPECT_EQ (staff.getAllChords()[0].getBarId(), 7);
}
} // namespace

TEST (ScoreLoading, ChordsWithNumbersFarBeyondAnyPitchAreLeftOut)
{
    const char* const fields[] = { "chromaticBass", "diatonicBass", "diatonicRoot", "chromaticRoot" };
    // Both ends of int, a huge floating-point number, an integer with too many digits, and 10001,
    // just past the largest size accepted.
    const char* const values[] = { "2147483647", "-2147483648", "1e300", "12345678901234567890123", "10001" };

    for (const auto* field : fields)
    {
        // The value is spliced in without quotes so that it is read as a number. For the two root
        // fields the key then appears twice in the object, and the test counts on the later value
        // being used.
        for (const auto* value : values)
        {
            Score score;
            // Read as the host link reads a reply.
            const auto reply = JsonText::parse (juce::String (R"({"staffList": [{"staffNum": 1, "staffBarList": [{"barNumber": 1, "chordList": [
                {"pos": 0, "name": "bad", "chromaticRoot": 48, "diatonicRoot": 28, ")") + field + "\": " + value + R"(},
                {"pos": 512, "name": "C", "chromaticRoot": 48, "diatonicRoot": 28, "chromaticBass": -10000}]}]}]})");
            // A chord out of bounds costs only itself: the load succeeds and the next chord in the
            // same list stays.
            ASSERT_TRUE (ScoreLoader (score).load (reply));

            const auto chords = Staff (score.getStaffList().getChild (0)).getAllChords();
            // The surviving chord has a bass of -10000, so the limit itself is still accepted.
            ASSERT_EQ (chords.size(), 1u) << field << " " << value;
            EXPECT_EQ (chords[0].getName(), "C");
            // The first staff pitch is the root, 48, unaffected by the extreme bass.
            EXPECT_EQ (chords[0].calcStaffPitches()[0].getMidiNumber(), 48);
        }
    }
}
} // namespace otq_score_loader_test
} // namespace
