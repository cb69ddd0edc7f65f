#pragma once

#include <juce_core/juce_core.h>

namespace wdk
{
// The key signature tool's colours.
struct Constants
{
    static constexpr juce::uint32 kMainColor = 0xfff3e9c9;
    static constexpr juce::uint32 kMainColorDark = 0xffc69071;
    static constexpr juce::uint32 kOverlayColor = 0xff111111;
};
} // namespace wdk
