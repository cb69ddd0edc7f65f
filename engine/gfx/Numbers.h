#pragma once

#include <juce_core/juce_core.h>

namespace gfx
{
// The leading integer of the text (leading blanks and a sign allowed), cut to the int range;
// 0 when there is none.
int stringToInt (juce::String text);

// The leading decimal number of the text, as a single-precision value; 0 when there is none.
float stringToDouble (juce::String text);
} // namespace gfx
