#pragma once

#include <juce_core/juce_core.h>

// The integer reading of a JSON value from the host: an integer as it is (a 64-bit one cut to
// 32 bits), a number truncated toward zero and cut to the int range (NaN as 0), a text by its
// leading integer, a bool as 1 or 0, anything else 0. Never the undefined conversion of a
// plain cast.
namespace VarInt
{
int read (const juce::var& value);

// The same in 64 bits: a number or a text's leading integer cut to the int64 range.
juce::int64 read64 (const juce::var& value);
} // namespace VarInt
