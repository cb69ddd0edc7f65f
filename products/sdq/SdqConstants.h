/*
 * Holds the opaque colours that the window, its container and its drawer paint with, written as
 * 0xAARRGGBB, where the leading ff means full opacity.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace sdq
{
// The flute tool window's colours.
struct SdqConstants
{
    static inline const juce::Colour kMainColor { 0xffd85521 };
    static inline const juce::Colour kMainColorDark { 0xffbc4211 };
    static inline const juce::Colour kOverlayColor { 0xffefd09a };
    static inline const juce::Colour kColorCream { 0xfff2d3a5 };
    static inline const juce::Colour kColorDarkWood { 0xff432614 };
    static inline const juce::Colour kColorOrange { 0xffe2852c };
};
} // namespace sdq
