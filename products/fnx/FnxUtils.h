#pragma once

#include <juce_core/juce_core.h>

namespace fnx
{
class FnxUtils
{
public:
    // A stem name from the host's short instrument names joined by "|": dots removed, spaces
    // turned into "-", the names joined by "_", then made a legal file name ("Vln. I|Vla."
    // gives "Vln-I_Vla").
    static juce::String stemNameFromShortNameList (const juce::String& shortNames);
};
} // namespace fnx
