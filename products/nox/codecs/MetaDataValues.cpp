#include "products/nox/codecs/MetaDataValues.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace nox::score::io::MetaDataValues
{
// The leading integer of a text after blanks, as the framework reads it, but wrapping instead
// of overflowing on absurdly long digit runs.
int leadingInt (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const auto negative = *p == '-';

    if (negative)
        ++p;

    std::uint32_t value = 0;

    for (;;)
    {
        const auto c = p.getAndAdvance();

        if (c < '0' || c > '9')
            break;

        value = value * 10u + static_cast<std::uint32_t> (c - '0');
    }

    return static_cast<int> (negative ? 0u - value : value);
}

// An integer as it is (a 64-bit one cut to 32 bits), a number truncated into range, a text by
// its leading integer, a bool as 1 or 0, anything else 0.
int readInt (const juce::var& value)
{
    if (value.isInt())
        return static_cast<int> (value);

    if (value.isInt64())
        return static_cast<int> (static_cast<juce::int64> (value));

    if (value.isDouble())
    {
        const auto number = static_cast<double> (value);

        if (std::isnan (number))
            return 0;

        return static_cast<int> (juce::jlimit (static_cast<double> (std::numeric_limits<int>::min()), static_cast<double> (std::numeric_limits<int>::max()), number));
    }

    if (value.isString())
        return leadingInt (value.toString());

    if (value.isBool())
        return static_cast<bool> (value) ? 1 : 0;

    return 0;
}

bool readBool (const juce::var& value)
{
    if (value.isBool())
        return static_cast<bool> (value);

    if (value.isInt() || value.isInt64())
        return static_cast<juce::int64> (value) != 0;

    return true;
}

double readNumber (const juce::var& value)
{
    return static_cast<double> (static_cast<float> (static_cast<double> (value)));
}

juce::DynamicObject* toObject (const juce::var& value, juce::var& holder)
{
    if (value.isVoid() || value.isUndefined())
        return nullptr;

    if (value.isString())
    {
        const auto text = value.toString().trim();

        if (text.isEmpty() || juce::JSON::parse (text, holder).failed())
            return nullptr;

        return holder.getDynamicObject();
    }

    if (auto* object = value.getDynamicObject())
    {
        holder = value;
        return object;
    }

    return nullptr;
}

juce::String toJson (const juce::var& value)
{
    return juce::JSON::toString (value, true, 15);
}

juce::String unslashQuotes (const juce::String& text)
{
    return text.replace ("\\'", "'");
}
} // namespace nox::score::io::MetaDataValues
