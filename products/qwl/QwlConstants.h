#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qwl
{
// The harp window's colours shared by its parts.
struct Constants
{
    // The lit colour of every button of the options drawer.
    static inline const juce::Colour kDrawerButtonColor { 0xfff9d023 };
};
} // namespace qwl
