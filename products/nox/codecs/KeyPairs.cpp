/*
 * Looks members up by short key, with the table's long key as the fallback.
 */
#include "products/nox/codecs/KeyPairs.h"

#include <cstring>

namespace nox::score::io
{
const char* KeyPairs::longKeyOf (const char* shortKey) const
{
    for (const auto& pair : pairs)
        if (std::strcmp (pair.shortKey, shortKey) == 0)
            return pair.longKey;

    return shortKey;
}

bool KeyPairs::has (const juce::DynamicObject& object, const char* shortKey) const
{
    return object.hasProperty (shortKey) || object.hasProperty (longKeyOf (shortKey));
}

juce::var KeyPairs::get (const juce::DynamicObject& object, const char* shortKey) const
{
    // Presence decides, not the value: a short key holding null still wins over a filled long one.
    // With neither present the result is a void var.
    return object.hasProperty (shortKey) ? object.getProperty (shortKey) : object.getProperty (longKeyOf (shortKey));
}
} // namespace nox::score::io
