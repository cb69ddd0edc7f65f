#pragma once

#include <juce_core/juce_core.h>

namespace gfx
{
// The leading integer of the text (leading blanks and a sign allowed), cut to the int range;
// 0 when there is none.
int stringToInt (juce::String text);

// The leading decimal number of the text, as a single-precision value; 0 when there is none.
float stringToDouble (juce::String text);

// The value with exactly that many decimals and a point as the separator, as C's "%.*f"
// writes it in the C locale, whatever the process's locale is (-0.004 gives "-0.00").
juce::String toFixed (double value, int decimals);
} // namespace gfx
