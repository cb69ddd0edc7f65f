/*
 * Checks the conversions between pitch bend command texts, stored values, semitones, tag labels
 * and lane rows. The conversions are plain functions without shared state, so each test feeds them
 * a table or a few fixed inputs. A flag selects one of two scales: 0 to 127 with its centre at 64,
 * or the extended 0 to 1023 with its centre at 512. Input outside a scale is expected to end at
 * its nearest limit.
 */
#include "products/nox/lanes/PitchBendMapping.h"

#include <gtest/gtest.h>

namespace nox::midi
{
namespace
{
namespace pitch_bend_mapping_test
{
namespace
{
TEST (PitchBendMappingTest, DecodesCommandTexts)
{
    // The extended results fit 512 + (second - 64) * 64 + first / 2, held to 0 to 1023: "126,71"
    // gives 512 + 448 + 63 = 1023. Without a second number the result is 0 in 7-bit and the
    // centre, 512, in extended. The 14-digit numbers exceed a 32-bit int and must saturate, not
    // wrap.
    const struct
    {
        const char* text;
        bool notePerformer;
        int value;
    } cases[] = {
        { "~B0,64", false, 64 },
        { "~B0,200", false, 127 },
        { "~B0,-5", false, 0 },
        { "~-B0,100", false, 100 },
        { "~.B0,3", false, 3 },
        { "~X0,64", false, 64 },
        { "~B", false, 0 },
        { "~B0,64", true, 512 },
        { "~B127,127", true, 1023 },
        { "~B0,0", true, 0 },
        { "~B,64", true, 512 },
        { "~B5", true, 512 },
        { "~X0,64", true, 512 },
        { "~-B126,71", true, 1023 },
        { "~B0,68", true, 768 },
        { "~B 1 , 64", true, 512 },
        { "~B129,64", true, 512 },
        { "~B0,99999999999999", true, 1023 },
        { "~B0,-99999999999999", true, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + (c.notePerformer ? " extended" : " 7-bit"));
        EXPECT_EQ (decodePitchBendCommandText (c.text, c.notePerformer), c.value);
    }
}

TEST (PitchBendMappingTest, SemitonesAndDragGrid)
{
    // Two semitones each way span the scale, 256 steps per semitone; +2 would reach 1024 and is
    // held to 1023.
    EXPECT_EQ (semitonesToPitchBendNpVal (2.0f), 1023);
    EXPECT_EQ (semitonesToPitchBendNpVal (-2.0f), 0);
    EXPECT_EQ (semitonesToPitchBendNpVal (0.0f), 512);
    EXPECT_EQ (semitonesToPitchBendNpVal (1.0f), 768);
    EXPECT_EQ (semitonesToPitchBendNpVal (5.0f), 1023);

    // Between the grid points 512 and 525 the switch falls between 518 and 519.
    const struct
    {
        int in, out;
    } grid[] = {
        { 525, 525 },
        { 512, 512 },
        { 518, 512 },
        { 519, 525 },
        { 0, 0 },
        { 1023, 1023 },
        { 2000, 1023 },
        { -500, 0 },
    };

    for (const auto& c : grid)
    {
        SCOPED_TRACE (c.in);
        EXPECT_EQ (snapPitchBendNpValToDragGrid (c.in), c.out);
    }
}

TEST (PitchBendMappingTest, TagLabels)
{
    // Extended labels are (value - 512) / 256 semitones: 513 is 0.004 and rounds to a bare "0",
    // while 514 is 0.008 and shows "+0.01".
    const struct
    {
        int value;
        bool notePerformer;
        const char* label;
    } cases[] = {
        { 768, true, "+1.00" },
        { 384, true, "-0.50" },
        { 512, true, "0" },
        { 513, true, "0" },
        { 511, true, "0" },
        { 514, true, "+0.01" },
        { 64, false, "0" },
        { 0, false, "-64" },
        { 127, false, "+63" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (formatPitchBendTagLabel (c.value, c.notePerformer), c.label);
    }
}

TEST (PitchBendMappingTest, LaneRowsAndValues)
{
    // 128 usable rows remain, so the rounded-up tolerance below is 1 value in 7-bit and 8 in
    // extended.
    const int height = 140, margin = 6;

    for (const bool np : { false, true })
    {
        SCOPED_TRACE (np ? "extended" : "7-bit");
        const auto max = np ? 1023 : 127;

        EXPECT_EQ (viewYToPitchBendVal (margin, height, margin, np), max);
        EXPECT_EQ (viewYToPitchBendVal (height - margin, height, margin, np), 0);
        EXPECT_EQ (viewYToPitchBendVal (-50, height, margin, np), max) << "above the top margin";
        EXPECT_EQ (viewYToPitchBendVal (height + 50, height, margin, np), 0) << "below the bottom margin";

        EXPECT_EQ (pitchBendValToViewY (max, height, margin, np), margin);
        EXPECT_EQ (pitchBendValToViewY (0, height, margin, np), height - margin);

        // A row covers max / usable values, so a value comes back within one row's worth.
        const auto valuesPerRow = (max + height - 2 * margin - 1) / (height - 2 * margin);

        for (const auto value : { 0, 1, max / 3, max / 2, max - 1, max })
            EXPECT_NEAR (viewYToPitchBendVal (pitchBendValToViewY (value, height, margin, np), height, margin, np),
                         value, valuesPerRow)
                << "round trip of " << value;
    }

    // 12 - 2 * 6 leaves 0 px, so scaling by the usable height would divide by zero.
    EXPECT_EQ (viewYToPitchBendVal (10, 12, 6, false), 127) << "a lane without usable height";
}
} // namespace
} // namespace pitch_bend_mapping_test
} // namespace
} // namespace nox::midi
