#pragma once

#include <juce_core/juce_core.h>

namespace wdk
{
// Which staves "apply" draws on. Anything but "SelectedStaves" reads as every staff.
class ApplyTarget
{
public:
    enum Value
    {
        AllStaves = 0,
        SelectedStaves = 1,
    };

    static Value fromString (const juce::String& text);
    static juce::String toString (int value);
};
} // namespace wdk
