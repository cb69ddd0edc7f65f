#pragma once

#include <juce_graphics/juce_graphics.h>

namespace trv
{
// The parts window's colours.
struct Constants
{
    static constexpr juce::uint32 kMainColor = 0xff111111;
    static constexpr juce::uint32 kMainColorDark = 0xff000000;
    static constexpr juce::uint32 kOverlayColor = 0xfffff0d6;
};
} // namespace trv
