#include "products/nox/model/Meter.h"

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

    return { pieces[0].getIntValue(), pieces[1].getIntValue() };
}

juce::String Meter::toString() const
{
    return juce::String (numerator) + "/" + juce::String (denominator);
}

int Meter::getBeatTicks() const
{
    return denominator == 0 ? 0 : 1024 / denominator;
}
} // namespace nox
