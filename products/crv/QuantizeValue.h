#pragma once

#include <juce_core/juce_core.h>

namespace crv
{
// A note value of the import grid: the denominator of the note value (4 for quarter notes)
// and an optional tuplet ratio. Steps are in score ticks, 1024 to the whole note.
class QuantizeValue
{
public:
    // a notes in the time of b; 1:1 is no tuplet.
    struct Tuplet
    {
        int a = 1;
        int b = 1;

        bool isNone() const { return a == b; }
        juce::String toString() const;

        // "a:b"; anything without a ":" or with a part not above 0 is 1:1.
        static Tuplet fromString (const juce::String& text);
    };

    QuantizeValue() = default;
    explicit QuantizeValue (int resolutionToUse) : resolution (resolutionToUse) {}
    QuantizeValue (int resolutionToUse, Tuplet tupletToUse) : resolution (resolutionToUse), tuplet (tupletToUse) {}

    int resolution = 16;
    Tuplet tuplet;

    // The grid step in score ticks; 0 when the value gives no usable step.
    int toTicks() const;

    // "Eighth", or "Eighth@3:2" with a tuplet.
    juce::String toString() const;
    static QuantizeValue fromString (const juce::String& text);

    // The resolution of one of the names "Whole" ... "SixtyFourth"; 16 for any other text.
    static int resolutionFromString (const juce::String& name);
    // The name of a resolution; "Sixteenth" for one that has none.
    static juce::String resolutionToString (int resolution);

    bool operator== (const QuantizeValue& other) const
    {
        return resolution == other.resolution && tuplet.a == other.tuplet.a && tuplet.b == other.tuplet.b;
    }
};
} // namespace crv
