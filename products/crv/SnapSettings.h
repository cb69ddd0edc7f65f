#pragma once

#include "products/crv/QuantizeValue.h"

namespace crv
{
// The grid onto which imported note starts and ends are snapped, and whether snapping is on.
// Its text form ("Sixteenth", "off:Quarter", "Eighth@3:2") is what the tool's state keeps.
class SnapSettings
{
public:
    bool enabled = true;
    QuantizeValue value;

    juce::String toString() const;

    // "" is the default (enabled sixteenths); "off:" in any letter case turns snapping off.
    static SnapSettings fromString (const juce::String& text);

    // The nearest grid line counted from tick 0, halfway moving up; the tick itself when
    // snapping is off or the grid has no step. Results beyond the int range are clamped.
    int snapToNearest (int ticks) const;

    bool operator== (const SnapSettings& other) const { return enabled == other.enabled && value == other.value; }
};
} // namespace crv
