#pragma once

#include <juce_core/juce_core.h>

// How the codecs read JSON values into the model, and how they accept a text or an object as
// their input.
namespace nox::score::io::MetaDataValues
{
// The leading integer of a text after blanks and a sign, wrapping instead of overflowing on
// absurdly long digit runs.
int leadingInt (const juce::String& text);

// An integer as it is (a 64-bit one cut to 32 bits), a number truncated into range, a text by
// its leading integer, a bool as 1 or 0, anything else 0.
int readInt (const juce::var& value);

// A bool as it is, an integer as "not 0", anything else as true.
bool readBool (const juce::var& value);

// A number (a text by its leading number), rounded to single precision and kept as a double.
double readNumber (const juce::var& value);

// The object to decode: the object itself, or a text (trimmed) that parses to one.
// Null when the value is neither.
juce::DynamicObject* toObject (const juce::var& value, juce::var& holder);

// A title or label as the score-side script sends it, each single quote preceded by a
// backslash: the backslashes before single quotes removed (a text without them is unchanged).
juce::String unslashQuotes (const juce::String& text);

// One line of JSON.
juce::String toJson (const juce::var& value);
} // namespace nox::score::io::MetaDataValues
