#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The integer at the start of a text, read as the framework reads one: leading blanks
// skipped, an optional "+" or "-", then decimal digits; 0 when there are none. What the
// digits make beyond the int range is the caller's choice of the three readers below.
namespace LeadingInt
{
// Cut to the nearest end of the int range.
int clamped (juce::StringRef text);

// Wrapped as 32-bit arithmetic wraps, as stored texts have always been read.
int wrapped (juce::StringRef text);

// Nothing when the digits run beyond the int range.
std::optional<int> inRange (juce::StringRef text);
} // namespace LeadingInt
