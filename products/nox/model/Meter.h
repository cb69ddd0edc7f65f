#pragma once

#include <juce_core/juce_core.h>

namespace nox
{
// A time signature, written "numerator/denominator".
class Meter
{
public:
    Meter() = default;
    Meter (int numerator, int denominator);

    // Exactly two "/"-separated numbers; anything else gives 0/0.
    static Meter fromString (const juce::String& text);
    juce::String toString() const;

    // Ticks in one beat (1024 / denominator); 0 for a denominator of 0.
    int getBeatTicks() const;

    int getNumerator() const { return numerator; }
    int getDenominator() const { return denominator; }

private:
    int numerator = 0;
    int denominator = 0;
};
} // namespace nox
