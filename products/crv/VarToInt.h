#pragma once

#include <juce_core/juce_core.h>

namespace crv
{
// The integer reading of a JSON value used for every number in the clip payloads: an int as
// it is, a 64-bit integer truncated to 32 bits, a double truncated toward zero (clamped to the
// int range, NaN as 0), a text by its leading integer, anything else 0.
int varToInt (const juce::var& value);
} // namespace crv
