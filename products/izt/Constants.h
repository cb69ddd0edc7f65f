#pragma once

#include <juce_graphics/juce_graphics.h>

namespace izt
{
// The accidental window's colours.
struct Constants
{
    static constexpr juce::uint32 kMainColor = 0xff3eabfe;
    static constexpr juce::uint32 kMainColorDark = 0xff004880;
    static constexpr juce::uint32 kOverlayColor = 0xfffeeec3;
};
} // namespace izt
