#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>

// MIDI controller ids and labels and note names.
//
// A controller number is 0..127 for the continuous controllers and -2 for pitch bend. Held in
// 8 bits, -2 is the byte 254, which is why the id functions take a signed 8-bit value.
namespace utils::midi
{
constexpr int pitchBendControlNum = -2;

// Every controller that can be automated, keyed by number in ascending order (-2 first, then
// 0..127), with the text shown for it: the number alone or the number and a label in brackets.
std::map<int, juce::String> getMidiControlNums();

// "B" gives -2 (pitch bend); any other text its leading integer (0 without digits).
int controlIdToNum (const juce::String& id);

// -2 (the byte 254) gives "B"; any other number its decimal text.
juce::String controlNumToId (std::int8_t num);

// The sharp-spelled name with octave, middle C (60) being "C4". Numbers below 0 keep counting
// down (-1 is "B-2") rather than reading outside the name table.
juce::String pitchToNoteName (std::int8_t pitch);
} // namespace utils::midi
