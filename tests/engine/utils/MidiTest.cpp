/*
 * Checks the text forms of MIDI controllers and notes. Controller ids convert both ways between
 * text and number, with pitch bend as "B" and -2. The controller list is tested for order, size
 * and exact labels, and its numbers must survive the trip to id text and back. Note names are
 * checked across the whole signed byte range.
 */
#include "engine/utils/Midi.h"

#include <gtest/gtest.h>

namespace
{
namespace midi_test
{
namespace
{
using namespace utils::midi;

TEST (MidiControlIds, IdTextToNumber)
{
    // Only the exact text "B" means pitch bend. "b" and "B " have no leading integer and give 0,
    // the same number as controller 0.
    const struct { const char* id; int num; } cases[] = {
        { "B", -2 }, { "64", 64 }, { "0", 0 }, { "127", 127 },
        { "b", 0 }, { "", 0 }, { " 12x", 12 }, { "-5", -5 }, { "B ", 0 }, { "x7", 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (controlIdToNum (c.id), c.num) << "'" << c.id << "'";
}

TEST (MidiControlIds, NumberToIdText)
{
    EXPECT_EQ (controlNumToId (-2), "B");
    // As a signed byte, 254 is 254 - 256 = -2.
    EXPECT_EQ (controlNumToId ((std::int8_t) 254), "B") << "pitch bend held in an unsigned byte";
    EXPECT_EQ (controlNumToId (0), "0");
    EXPECT_EQ (controlNumToId (7), "7");
    EXPECT_EQ (controlNumToId (127), "127");
}

TEST (MidiControlIds, EveryListedControllerSurvivesTheIdRoundTrip)
{
    for (const auto& [num, label] : getMidiControlNums())
        EXPECT_EQ (controlIdToNum (controlNumToId ((std::int8_t) num)), num) << label;
}

TEST (MidiControlList, HoldsPitchBendAndAllControllersInOrder)
{
    const auto nums = getMidiControlNums();

    // Pitch bend plus controllers 0 to 127 makes 129. The assertion ends the test before an empty
    // list could be dereferenced below.
    ASSERT_EQ (nums.size(), 129u);
    EXPECT_EQ (nums.begin()->first, -2);
    EXPECT_EQ (nums.begin()->second, "B (Pitch Bend)");
    EXPECT_EQ (nums.rbegin()->first, 127);

    int expected = 0;
    // Skips the pitch bend entry, then expects 0, 1, 2 and so on without a gap.
    for (auto it = std::next (nums.begin()); it != nums.end(); ++it)
        EXPECT_EQ (it->first, expected++);
}

TEST (MidiControlList, LabelsAreShownExactly)
{
    const auto nums = getMidiControlNums();

    const struct { int num; const char* text; } cases[] = {
        { 0, "0 (BankSel MSB)" },      { 3, "3" },
        { 7, "7 (Volume)" },           { 9, "9" },
        { 11, "11 (Expression)" },     { 38, "38 (Data Ent LSB)" },
        { 43, "43 (Exp LSB)" },        { 44, "44" },
        { 65, "65 (Porta On/Off)" },   { 71, "71 (Timber/Harmonic)" },
        { 74, "74 (Bightness)" },      { 75, "75" },
        { 101, "101 (RPN MSB)" },      { 102, "102" },
        { 119, "119" },                { 127, "127 (Poly Mode On)" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (nums.at (c.num), c.text) << c.num;

    // Counts the controllers whose label is just their number. The other 60 of the 129 entries,
    // pitch bend among them, carry a name.
    int numberOnly = 0;
    for (const auto& [num, text] : nums)
        if (text == juce::String (num))
            ++numberOnly;

    EXPECT_EQ (numberOnly, 69);
}

TEST (MidiNoteNames, SharpNamesWithMiddleCInOctaveFour)
{
    // The octave is the pitch divided by 12, rounded down, minus 1. For -13 that is -2 - 1 = -3
    // with remainder 11, hence "B-3"; division rounding towards zero would give the wrong octave.
    const struct { int pitch; const char* name; } cases[] = {
        { 60, "C4" }, { 61, "C#4" }, { 0, "C-1" }, { 127, "G9" }, { 69, "A4" },
        { 11, "B-1" }, { 12, "C0" }, { 70, "A#4" },
        // Below the MIDI range the octaves keep counting down.
        { -1, "B-2" }, { -12, "C-2" }, { -13, "B-3" }, { -128, "E-12" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (pitchToNoteName ((std::int8_t) c.pitch), c.name) << c.pitch;
}
} // namespace
} // namespace midi_test
} // namespace
