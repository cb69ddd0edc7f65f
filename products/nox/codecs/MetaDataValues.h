#pragma once

#include <juce_core/juce_core.h>

// How the metadata codecs read JSON values into settings, and how they accept a text or an
// object as their input.
namespace nox::score::io::MetaDataValues
{
// A bool as it is, an integer as "not 0", anything else as true.
bool readBool (const juce::var& value);

// A number (a text by its leading number), rounded to single precision and kept as a double.
double readNumber (const juce::var& value);

// The object to decode: the object itself, or a text (trimmed) that parses to one.
// Null when the value is neither.
juce::DynamicObject* toObject (const juce::var& value, juce::var& holder);

// One line of JSON.
juce::String toJson (const juce::var& value);
} // namespace nox::score::io::MetaDataValues
