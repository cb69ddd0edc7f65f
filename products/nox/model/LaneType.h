#pragma once

#include <juce_core/juce_core.h>

namespace nox
{
// What a staff's row shows over its piano roll: nothing, velocities or an automation curve.
// Stored as text; any text it does not know reads as the first value.
class LaneType
{
public:
    enum Value { none = 0, velocity = 1, automation = 2 };

    LaneType() = default;
    LaneType (int v) : value (v) {}

    static LaneType fromString (const juce::String& text);
    // A value outside the table writes the first value's text.
    juce::String toString() const;

    bool operator== (const LaneType&) const = default;

    int value = none;
};
} // namespace nox
