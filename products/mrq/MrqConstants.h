#pragma once

#include <juce_graphics/juce_graphics.h>

namespace mrq
{
// The cello tool window's colours: its gradient and the colour of its overlay texts.
struct MrqConstants
{
    static inline const juce::Colour kMainColor { 0xffa04f18 };
    static inline const juce::Colour kMainColorDark { 0xff723b16 };
    static inline const juce::Colour kOverlayColor { 0xfff7bd77 };
};
} // namespace mrq
