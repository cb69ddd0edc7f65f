/*
 * Converts a grid note value between text, a resolution with a tuplet ratio, and a step length in
 * score ticks. Reading text never fails: an unknown name becomes 16 and an unusable ratio becomes
 * 1:1. Writing adds the ratio after an "@" only when its two parts differ.
 */
#include "products/crv/QuantizeValue.h"

#include <array>
#include <limits>
#include <utility>

namespace crv
{
namespace
{
constexpr int wholeNoteTicks = 1024;

const std::array<std::pair<int, const char*>, 7> resolutionNames { {
    { 1, "Whole" },
    { 2, "Half" },
    { 4, "Quarter" },
    { 8, "Eighth" },
    { 16, "Sixteenth" },
    { 32, "ThirtySecond" },
    { 64, "SixtyFourth" },
} };
} // namespace

juce::String QuantizeValue::Tuplet::toString() const
{
    return juce::String (a) + ":" + juce::String (b);
}

QuantizeValue::Tuplet QuantizeValue::Tuplet::fromString (const juce::String& text)
{
    if (! text.containsChar (':'))
        return {};

    // getIntValue gives 0 for text without a leading number, so "3:" is parsed as 3:0 and turned
    // into 1:1 below.
    const Tuplet parsed { text.upToFirstOccurrenceOf (":", false, false).getIntValue(),
                          text.fromFirstOccurrenceOf (":", false, false).getIntValue() };

    if (parsed.a <= 0 || parsed.b <= 0)
        return {};

    return parsed;
}

int QuantizeValue::resolutionFromString (const juce::String& name)
{
    // The match is exact, so "eighth" in lower case also ends up as 16.
    for (const auto& [resolution, resolutionName] : resolutionNames)
        if (name == resolutionName)
            return resolution;

    return 16;
}

juce::String QuantizeValue::resolutionToString (int resolutionToName)
{
    for (const auto& [resolutionInTable, resolutionName] : resolutionNames)
        if (resolutionToName == resolutionInTable)
            return resolutionName;

    return "Sixteenth";
}

int QuantizeValue::toTicks() const
{
    if (resolution <= 0)
        return 0;

    const juce::int64 base = wholeNoteTicks / resolution;

    // A ratio that cannot be a tuplet (a part not above 0) is read as none rather than divided by.
    if (tuplet.isNone() || tuplet.a <= 0 || tuplet.b <= 0)
        return (int) base;

    // Eighth@3:2 gives 128 * 2 / 3 = 85, rounded down; dividing first would give 84. The product
    // is 64-bit, so a large b is capped at the int maximum instead of overflowing.
    return (int) juce::jmin<juce::int64> (base * tuplet.b / tuplet.a, std::numeric_limits<int>::max());
}

juce::String QuantizeValue::toString() const
{
    // A resolution outside the table is written as "Sixteenth", so 12 reads back as 16.
    auto text = resolutionToString (resolution);

    if (! tuplet.isNone())
        text << "@" << tuplet.toString();

    return text;
}

QuantizeValue QuantizeValue::fromString (const juce::String& text)
{
    if (text.containsChar ('@'))
        return { resolutionFromString (text.upToFirstOccurrenceOf ("@", false, false)),
                 Tuplet::fromString (text.fromFirstOccurrenceOf ("@", false, false)) };

    return QuantizeValue { resolutionFromString (text) };
}
} // namespace crv
