/*
 * Splits a time signature's text into its two numbers, joins them again, and works out the beat
 * length from the denominator.
 */
#include "products/nox/model/Meter.h"

#include "engine/utils/LeadingInt.h"

namespace nox
{
Meter::Meter (int num, int den)
    : numerator (num), denominator (den)
{
}

Meter Meter::fromString (const juce::String& text)
{
    juce::StringArray pieces;
    pieces.addTokens (text, "/", "");

    if (pieces.size() != 2)
        return {};

    return { LeadingInt::wrapped (pieces[0]), LeadingInt::wrapped (pieces[1]) };
}

juce::String Meter::toString() const
{
    return juce::String (numerator) + "/" + juce::String (denominator);
}

int Meter::getBeatTicks() const
{
    // Whole-number division: a denominator of 4 gives 256 ticks and 8 gives 128, while anything
    // above 1024 gives 0.
    return denominator == 0 ? 0 : 1024 / denominator;
}
} // namespace nox
