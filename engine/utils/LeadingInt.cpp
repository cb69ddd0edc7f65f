/*
 * Scans the sign and digits of a text once, keeping two magnitudes side by side: one wrapped
 * modulo 2^32, one stopped just past the int range. Each public reader runs that scan and builds
 * its result from one of them. They differ only in what overflow gives.
 */
#include "engine/utils/LeadingInt.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace LeadingInt
{
namespace
{
struct Digits
{
    bool negative = false;
    std::uint32_t low32 = 0;   // the magnitude modulo 2^32
    std::uint64_t capped = 0;  // the magnitude, stopped just past the int range
};

Digits read (juce::StringRef text)
{
    Digits d;
    auto p = text.text.findEndOfWhitespace();

    if (*p == '-' || *p == '+')
        d.negative = p.getAndAdvance() == '-';

    // This is 2147483649, one more than the magnitude of the lowest int, so a capped value is out
    // of range for either sign. Ten times it plus a digit still fits 64 bits, however many digits
    // follow.
    constexpr std::uint64_t pastRange = (std::uint64_t) std::numeric_limits<int>::max() + 2;

    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
    {
        const auto digit = (std::uint32_t) (c - '0');
        d.low32 = d.low32 * 10u + digit;
        d.capped = std::min (pastRange, d.capped * 10u + digit);
    }

    return d;
}

constexpr std::uint64_t largestMagnitude (bool negative)
{
    return (std::uint64_t) std::numeric_limits<int>::max() + (negative ? 1u : 0u);
}
} // namespace

int clamped (juce::StringRef text)
{
    const auto d = read (text);

    if (d.capped > largestMagnitude (d.negative))
        return d.negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();

    // Negated in 64 bits, because the magnitude 2147483648 of the lowest int has no positive int
    // form.
    return (int) (d.negative ? -(std::int64_t) d.capped : (std::int64_t) d.capped);
}

int wrapped (juce::StringRef text)
{
    const auto d = read (text);
    return (int) (d.negative ? 0u - d.low32 : d.low32);
}

std::optional<int> inRange (juce::StringRef text)
{
    const auto d = read (text);

    if (d.capped > largestMagnitude (d.negative))
        return std::nullopt;

    return (int) (d.negative ? -(std::int64_t) d.capped : (std::int64_t) d.capped);
}
} // namespace LeadingInt
