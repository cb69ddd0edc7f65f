/*
 * Converts snap steps between stored text, menu names and tick lengths. Text is split at "@" into
 * a note name and a tuplet, and the constructors replace unusable numbers with defaults, so
 * reading never fails. toTicks relies on those constructors, since it divides by both the
 * resolution and the tuplet's n.
 */
#include "products/nox/model/QuantizeValue.h"

#include "engine/utils/LeadingInt.h"

#include <array>
#include <limits>

namespace nox
{
namespace
{
struct ResolutionName
{
    int resolution;
    const char* text;
};

// One table serves the validity check and both text conversions, so a new resolution needs only a
// row here; it should divide ticksPerWhole evenly.
constexpr std::array<ResolutionName, 7> resolutionNames { {
    { 1, "Whole" },
    { 2, "Half" },
    { 4, "Quarter" },
    { 8, "Eighth" },
    { 16, "Sixteenth" },
    { 32, "ThirtySecond" },
    { 64, "SixtyFourth" },
} };

constexpr int defaultResolution = 16;

bool isKnownResolution (int resolution)
{
    for (const auto& r : resolutionNames)
        if (r.resolution == resolution)
            return true;

    return false;
}

int resolutionFromString (const juce::String& text)
{
    for (const auto& r : resolutionNames)
        if (text == r.text)
            return r.resolution;

    return defaultResolution;
}

juce::String resolutionToString (int resolution)
{
    for (const auto& r : resolutionNames)
        if (r.resolution == resolution)
            return r.text;

    // This recursion ends after one step because the default is in the table. Removing 16 from the
    // table would make it endless.
    return resolutionToString (defaultResolution);
}
} // namespace

QuantizeValue::Tuplet::Tuplet (int numerator, int denominator)
{
    // Both numbers are taken or neither, so 3:0 becomes 1:1 and not 3:1.
    if (numerator >= 1 && denominator >= 1)
    {
        n = numerator;
        m = denominator;
    }
}

QuantizeValue::Tuplet QuantizeValue::Tuplet::fromString (const juce::String& text)
{
    const auto colon = text.indexOfChar (':');

    if (colon < 0)
        return {};

    return { LeadingInt::wrapped (text.substring (0, colon)), LeadingInt::wrapped (text.substring (colon + 1)) };
}

juce::String QuantizeValue::Tuplet::toString() const
{
    return juce::String (n) + ":" + juce::String (m);
}

juce::String QuantizeValue::Tuplet::toDisplayName() const
{
    struct Named
    {
        int n, m;
        const char* name;
    };

    static constexpr std::array<Named, 6> names { {
        { 1, 1, "None" },
        { 3, 2, "Triplet" },
        { 5, 4, "Quintuplet" },
        { 6, 4, "Sextuplet" },
        { 7, 4, "Septuplet" },
        { 9, 8, "Nonuplet" },
    } };

    // Ratios are matched as written and not reduced: 6:4 is a Sextuplet, not a Triplet, and 2:2
    // shows as "2:2".
    for (const auto& entry : names)
        if (entry.n == n && entry.m == m)
            return entry.name;

    return toString();
}

QuantizeValue::QuantizeValue (int res, Tuplet t)
    : resolution (isKnownResolution (res) ? res : defaultResolution), tuplet (t)
{
}

QuantizeValue QuantizeValue::fromString (const juce::String& text)
{
    const auto at = text.indexOfChar ('@');

    if (at < 0)
        return { resolutionFromString (text), {} };

    return { resolutionFromString (text.substring (0, at)), Tuplet::fromString (text.substring (at + 1)) };
}

juce::String QuantizeValue::toString() const
{
    auto text = resolutionToString (resolution);

    // Any equal pair counts as no tuplet and is left out, so 3:3 reads back as 1:1.
    if (tuplet.getN() != tuplet.getM())
        text << "@" << tuplet.toString();

    return text;
}

int QuantizeValue::toTicks() const
{
    const auto ticks = ticksPerWhole / resolution;

    if (tuplet.getN() == tuplet.getM())
        return ticks;

    // Wide arithmetic: the tuplet numbers come from stored text and may be anything.
    const auto scaled = ((juce::int64) ticks * tuplet.getM()) / tuplet.getN();
    // The division drops the fraction: Eighth@3:2 is 128 * 2 / 3 = 85 ticks.
    return (int) juce::jmin (scaled, (juce::int64) std::numeric_limits<int>::max());
}
} // namespace nox
