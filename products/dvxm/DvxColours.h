#pragma once

#include <juce_graphics/juce_graphics.h>

// The key modulation tool's own colours.
namespace dvx
{
inline const juce::Colour kIntervalBtnColor { 0xff00aeef };
inline const juce::Colour kIntervalPerfectColor { 0xff8cc63f };
inline const juce::Colour kByKeyColour { 0xfffbb03b };
} // namespace dvx
