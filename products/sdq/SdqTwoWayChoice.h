#pragma once

#include <juce_core/juce_core.h>

namespace sdq
{
// A stored choice of two values, 0 and 1, whose texts the derived class gives as `texts`.
// Only the first text reads as 0; every other text (empty included) reads as 1, and any value
// other than 0 writes the second text.
template <typename Derived>
class SdqTwoWayChoice
{
public:
    static Derived fromString (const juce::String& text) { return Derived (text == Derived::texts[0] ? 0 : 1); }

    juce::String toString() const { return Derived::texts[value == 0 ? 0 : 1]; }

    int getValue() const { return value; }

    bool operator== (const SdqTwoWayChoice&) const = default;

protected:
    explicit SdqTwoWayChoice (int v) : value (v) {}

private:
    int value;
};
} // namespace sdq
