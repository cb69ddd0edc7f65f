/*
 * Keeps a pair of bpm bounds at a minimum span and converts it to and from text, with parsed text
 * going through the same constructor checks.
 */
#include "products/nox/core/TempoBpmViewRange.h"

#include "engine/utils/LeadingInt.h"

#include <limits>

namespace nox
{
// For example, (-5, 10) first becomes 0 and 10, then 0 and 20.
TempoBpmViewRange::TempoBpmViewRange (int lowerBound, int upperBound)
    : lower (juce::jmax (0, lowerBound)), upper (upperBound)
{
    // Widen in 64 bits: a lower bound near the int limit must not wrap the upper one.
    if (static_cast<juce::int64> (upper) - lower < minSpan)
        upper = static_cast<int> (juce::jmin (static_cast<juce::int64> (lower) + minSpan,
                                              static_cast<juce::int64> (std::numeric_limits<int>::max())));
}

TempoBpmViewRange TempoBpmViewRange::fromString (juce::StringRef text)
{
    juce::StringArray pieces;
    // Empty pieces count too: "60,,180" splits into three and so gives the default range.
    pieces.addTokens (text, ",", "");

    if (pieces.size() != 2)
        return { 0, minimumSpan };

    return { LeadingInt::wrapped (pieces[0]), LeadingInt::wrapped (pieces[1]) };
}

juce::String TempoBpmViewRange::toString() const
{
    return juce::String (lower) + "," + juce::String (upper);
}
} // namespace nox
