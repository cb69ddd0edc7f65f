/*
 * Checks the tuning of six open strings, kept as MIDI pitches and written as a comma-separated
 * text from string 1 to string 6. Reading accepts or rejects the text as a whole, and the pitches
 * can be fetched by string number or counted up from the lowest string.
 */
#include "products/tzq/GuitarTuning.h"

#include <gtest/gtest.h>

namespace tzq
{
namespace
{
namespace guitar_tuning_test
{
namespace
{
TEST (GuitarTuning, ReadsSixPitchesOrFallsBackToStandard)
{
    // One bad piece throws away the whole text: 64,59,55,50,45,200 gives 40 for string 6 and keeps
    // none of its own values. The count is checked before the range, and 0 and 127 are still
    // allowed.
    const struct { juce::String text; juce::String expected; } cases[] = {
        { "64,59,55,50,45,40", "64,59,55,50,45,40" },
        { "64, 59, 55, 50, 45, 38", "64,59,55,50,45,38" },   // drop D, blanks tolerated
        { "62,57,54,50,45,38", "62,57,54,50,45,38" },
        { "0,127,0,127,0,127", "0,127,0,127,0,127" },
        { "64,59,55,50,45", "64,59,55,50,45,40" },            // five pieces
        { "64,59,55,50,45,38,36", "64,59,55,50,45,40" },      // seven pieces
        { "64,59,55,50,45,200", "64,59,55,50,45,40" },        // out of range
        { "64,59,55,50,45,128", "64,59,55,50,45,40" },
        { "64,59,55,-1,45,38", "64,59,55,50,45,40" },
        { "", "64,59,55,50,45,40" },
        { "64 59 55 50 45 38", "64,59,55,50,45,40" },         // no commas: one piece
        { "64,59,55,50,45,", "64,59,55,50,45,0" },            // an empty piece reads as 0
        { "63x,58,54,49,44,39", "63,58,54,49,44,39" },        // leading integers
    };

    for (const auto& c : cases)
        EXPECT_EQ (GuitarTuning::fromString (c.text).toString(), c.expected) << c.text;
}

TEST (GuitarTuning, GivesOpenPitchesByStringNumberAndFromTheLowestString)
{
    const auto dropD = GuitarTuning::fromString ("64,59,55,50,45,38");

    EXPECT_EQ (dropD.getOpenStringMidiPitch (1), 64);
    EXPECT_EQ (dropD.getOpenStringMidiPitch (6), 38);
    // A string that does not exist answers 0, which is also a valid pitch, so callers must check
    // the number themselves.
    EXPECT_EQ (dropD.getOpenStringMidiPitch (0), 0);
    EXPECT_EQ (dropD.getOpenStringMidiPitch (7), 0);

    // Index i means string 6 - i, so 0 is the low string and 5 is string 1.
    EXPECT_EQ (dropD.getOpenStringMidiPitchLowToHigh (0), 38);
    EXPECT_EQ (dropD.getOpenStringMidiPitchLowToHigh (1), 45);
    EXPECT_EQ (dropD.getOpenStringMidiPitchLowToHigh (5), 64);
    EXPECT_EQ (dropD.getOpenStringMidiPitchLowToHigh (-1), 0);
    EXPECT_EQ (dropD.getOpenStringMidiPitchLowToHigh (6), 0);
}

TEST (GuitarTuning, SetsOnlyRealStringsToMidiPitches)
{
    GuitarTuning tuning;
    // Of these five calls only the first takes effect. The others name strings 7 and 0 or pitches
    // 128 and -1, and are dropped without touching any string.
    tuning.setOpenStringMidiPitch (6, 38);
    tuning.setOpenStringMidiPitch (7, 40);
    tuning.setOpenStringMidiPitch (0, 40);
    tuning.setOpenStringMidiPitch (1, 128);
    tuning.setOpenStringMidiPitch (2, -1);
    EXPECT_EQ (tuning.toString(), "64,59,55,50,45,38");

    // Both ends of the MIDI range are accepted.
    tuning.setOpenStringMidiPitch (1, 127);
    tuning.setOpenStringMidiPitch (2, 0);
    EXPECT_EQ (tuning.toString(), "127,0,55,50,45,38");
}
} // namespace
} // namespace guitar_tuning_test
} // namespace
} // namespace tzq
