#pragma once

#include <juce_core/juce_core.h>

namespace nox
{
// Whether a staff's row shows MIDI notes or an audio file's waveform.
// Stored as text; any text it does not know reads as the first value.
class StaffType
{
public:
    enum Value { midi = 0, audio = 1 };

    StaffType() = default;
    StaffType (int v) : value (v) {}

    static StaffType fromString (const juce::String& text);
    // A value outside the table writes the first value's text.
    juce::String toString() const;

    bool operator== (const StaffType&) const = default;

    int value = midi;
};
} // namespace nox
