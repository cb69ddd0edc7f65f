/*
 * Pins how comma text and host arrays become integer pitches, and how a list is written back as
 * text.
 */
#include "products/tzq/ChordPitchList.h"

#include <gtest/gtest.h>

namespace tzq
{
namespace
{
namespace tzq_chord_pitch_list_test
{
namespace
{
TEST (ChordPitchList, ReadsCommaText)
{
    // A field without a leading number becomes 0 and keeps its place, so "60," gives two pitches,
    // while empty text gives none.
    const struct { juce::String text; std::vector<int> pitches; } cases[] = {
        { "60,64,67", { 60, 64, 67 } },
        { "60,x,67", { 60, 0, 67 } },
        { "", {} },
        { "60,", { 60, 0 } },
        { " 61, 62", { 61, 62 } },
        { "-3", { -3 } },
        { "64abc", { 64 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ChordPitchList::fromString (c.text).getPitches(), c.pitches) << c.text;
}

TEST (ChordPitchList, ReadsHostArraysOfNumbersAndTexts)
{
    const auto reply = juce::JSON::parse (R"([60, "64", "67abc", 72.0, "x"])");
    ASSERT_NE (reply.getArray(), nullptr);
    // Numbers and texts may mix: "67abc" gives its leading 67, and "x" gives 0.
    EXPECT_EQ (ChordPitchList (*reply.getArray()).getPitches(), (std::vector<int> { 60, 64, 67, 72, 0 }));
}

TEST (ChordPitchList, WritesCommaTextWithoutBlanks)
{
    EXPECT_EQ (ChordPitchList (std::vector<int> { 60, 64, 67 }).toString(), "60,64,67");
    EXPECT_EQ (ChordPitchList().toString(), "");
    EXPECT_EQ (ChordPitchList::fromString ("48, 55 ,60").toString(), "48,55,60");
}
} // namespace
} // namespace tzq_chord_pitch_list_test
} // namespace
} // namespace tzq
