#pragma once

#include <juce_graphics/juce_graphics.h>

namespace bnk
{
// The drum sticking window's colours: its body gradient, and the frame and captions.
struct Constants
{
    static inline const juce::Colour kMainColor { 0xfff5d362 };
    static inline const juce::Colour kMainColorDark { 0xffff8d46 };
    static inline const juce::Colour kOverlayColor { 0xff111111 };
};
} // namespace bnk
