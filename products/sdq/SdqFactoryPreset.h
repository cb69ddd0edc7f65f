#pragma once

#include <juce_core/juce_core.h>

namespace sdq
{
// The fingering preset the tool carries, as preset text: sixteen six-hole and sixteen
// five-hole fingerings from F#4 (every hole covered) to A#5, spelled with sharps, no G4.
class SdqFactoryPreset
{
public:
    static const juce::String& get();

    // An editing guide in comment lines, then the factory text: what a new user preset holds.
    static const juce::String& getWithInstructions();
};
} // namespace sdq
