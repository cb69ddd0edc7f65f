/*
 * Reads a JSON value as an integer by testing its held type first and converting each type by its
 * own rule. Range and NaN checks come before the casts from double, since casting a double that
 * does not fit is undefined in C++.
 */
#include "engine/utils/VarInt.h"

#include "engine/utils/LeadingInt.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace VarInt
{
int read (const juce::var& value)
{
    if (value.isInt())
        return static_cast<int> (value);

    if (value.isInt64())
        return static_cast<int> (static_cast<juce::int64> (value));

    if (value.isDouble())
    {
        const auto number = static_cast<double> (value);

        // Tested before the limiting below, which would let NaN through: every comparison with it
        // is false.
        if (std::isnan (number))
            return 0;

        return static_cast<int> (juce::jlimit (static_cast<double> (std::numeric_limits<int>::min()),
                                               static_cast<double> (std::numeric_limits<int>::max()), number));
    }

    // A text wraps where a double is limited: "4294967297" gives 1, the double 4294967297.0 gives
    // 2147483647.
    if (value.isString())
        return LeadingInt::wrapped (value.toString());

    if (value.isBool())
        return static_cast<bool> (value) ? 1 : 0;

    return 0;
}
juce::int64 read64 (const juce::var& value)
{
    if (value.isInt() || value.isInt64())
        return static_cast<juce::int64> (value);

    if (value.isDouble())
    {
        const auto number = static_cast<double> (value);
        // 2^63 is the first double beyond the range; every double below it converts exactly.
        constexpr double limit = 9223372036854775808.0;

        if (std::isnan (number))
            return 0;
        if (number >= limit)
            return std::numeric_limits<juce::int64>::max();
        // Strict, unlike the upper test: -2^63 is itself an int64 and converts exactly.
        if (number < -limit)
            return std::numeric_limits<juce::int64>::min();
        return static_cast<juce::int64> (number);
    }

    // The C library's reading stops at the ends of the range instead of overflowing.
    if (value.isString())
        return static_cast<juce::int64> (std::strtoll (value.toString().toRawUTF8(), nullptr, 10));

    if (value.isBool())
        return static_cast<bool> (value) ? 1 : 0;

    return 0;
}
} // namespace VarInt
