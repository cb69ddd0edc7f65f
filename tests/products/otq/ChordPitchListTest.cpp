/*
 * Checks how ChordPitchList turns comma-separated text or an array of host values into integers
 * and back into text, with an unreadable item becoming 0 so that the pitches after it keep their
 * places.
 */
#include "products/otq/ChordPitchList.h"

#include <gtest/gtest.h>

namespace
{
namespace otq_chord_pitch_list_test
{
namespace
{
using otq::ChordPitchList;

TEST (ChordPitchListText, ReadsEveryItemAsAnInteger)
{
    // Empty text gives no pitches, but a lone comma gives two zeros, one for each side. Leading
    // digits count, so "62y" gives 62 while "x" gives 0.
    const struct { const char* text; std::vector<int> pitches; } cases[] = {
        { "48,52,55,58", { 48, 52, 55, 58 } },
        { "60,,64", { 60, 0, 64 } },
        { "60, 64", { 60, 64 } },
        { "", {} },
        { ",", { 0, 0 } },
        { "-1,x,62y", { -1, 0, 62 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ChordPitchList::fromString (c.text).getPitches(), c.pitches) << "'" << c.text << "'";
}

TEST (ChordPitchListText, WritesNumbersJoinedByCommas)
{
    EXPECT_EQ (ChordPitchList::fromString ("48,52,55,58").toString(), "48,52,55,58");
    EXPECT_EQ (ChordPitchList::fromString ("60, 64").toString(), "60,64");
    EXPECT_EQ (ChordPitchList().toString(), "");
}

TEST (ChordPitchListValues, ConvertsTheHostsValues)
{
    // A fraction is cut off, not rounded: 67.9 becomes 67.
    juce::Array<juce::var> values { juce::var ("60"), juce::var (64), juce::var (67.9), juce::var ("x"), juce::var() };
    EXPECT_EQ (ChordPitchList (values).getPitches(), (std::vector<int> { 60, 64, 67, 0, 0 }));
}
} // namespace
} // namespace otq_chord_pitch_list_test
} // namespace
