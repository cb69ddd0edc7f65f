#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tzq
{
// The guitar voicing window's colours: its body gradient and its title and captions.
struct Constants
{
    static inline const juce::Colour kMainColor { 0xfffcfffd };
    static inline const juce::Colour kMainColorDark { 0xffc9c9c9 };
    static inline const juce::Colour kOverlayColor { 0xff11401a };
};
} // namespace tzq
