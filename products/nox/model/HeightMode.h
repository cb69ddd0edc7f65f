#pragma once

#include <juce_core/juce_core.h>

namespace nox
{
// How a staff's key editor row takes its height: fitted to the editor, or a fixed height.
// Stored as text; any text it does not know reads as the first value.
class HeightMode
{
public:
    enum Value { autoFit = 0, fixed = 1 };

    HeightMode() = default;
    HeightMode (int v) : value (v) {}

    static HeightMode fromString (const juce::String& text);
    // A value outside the table writes the first value's text.
    juce::String toString() const;

    bool operator== (const HeightMode&) const = default;

    int value = autoFit;
};
} // namespace nox
