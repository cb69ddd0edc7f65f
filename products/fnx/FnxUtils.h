#pragma once

#include <juce_graphics/juce_graphics.h>

namespace fnx
{
class FnxUtils
{
public:
    // A stem name from the host's short instrument names joined by "|": dots removed, spaces
    // turned into "-", the names joined by "_", then made a legal file name ("Vln. I|Vla."
    // gives "Vln-I_Vla").
    static juce::String stemNameFromShortNameList (const juce::String& shortNames);

    // The stem list's background: 0xff666666 at the left edge to 0xff333333 at `width`.
    static juce::ColourGradient getGrayGradient (float width);
};
} // namespace fnx
