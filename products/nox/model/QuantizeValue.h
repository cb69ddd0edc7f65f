#pragma once

#include <juce_core/juce_core.h>

namespace nox
{
// A snap step: a note value (the divisor of a whole note) and a tuplet. Written as the note
// value's name, followed by "@n:m" when the tuplet is a real one, e.g. "Eighth@3:2".
class QuantizeValue
{
public:
    // n notes in the time of m; 1:1 is no tuplet.
    class Tuplet
    {
    public:
        Tuplet() = default;
        // Numbers below 1 make the tuplet 1:1.
        Tuplet (int n, int m);

        static Tuplet fromString (const juce::String& text);
        juce::String toString() const;
        // The menu name of the common tuplets; any other shows its own "n:m".
        juce::String toDisplayName() const;

        int getN() const { return n; }
        int getM() const { return m; }

        bool operator== (const Tuplet&) const = default;

    private:
        int n = 1;
        int m = 1;
    };

    static constexpr int ticksPerWhole = 1024;

    QuantizeValue() = default;
    // A resolution that is not one of 1, 2, 4, ... 64 becomes 16.
    QuantizeValue (int resolution, Tuplet tuplet);

    static QuantizeValue fromString (const juce::String& text);
    juce::String toString() const;
    int toTicks() const;

    int getResolution() const { return resolution; }
    Tuplet getTuplet() const { return tuplet; }

private:
    int resolution = 16;
    Tuplet tuplet;
};
} // namespace nox
