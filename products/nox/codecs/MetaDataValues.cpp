/*
 * Converts loosely typed JSON values to and from plain C++ types, with a fallback result in place
 * of an error. The functions keep no state and don't call one another; integer parsing is
 * delegated to helpers.
 */
#include "products/nox/codecs/MetaDataValues.h"

#include "engine/utils/JsonText.h"
#include "engine/utils/LeadingInt.h"
#include "engine/utils/VarInt.h"

namespace nox::score::io::MetaDataValues
{
int leadingInt (const juce::String& text)
{
    return LeadingInt::wrapped (text);
}

int readInt (const juce::var& value)
{
    return VarInt::read (value);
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
    // The detour through float is deliberate: 0.1 comes back as about 0.1000000015.
    return static_cast<double> (static_cast<float> (static_cast<double> (value)));
}

// The returned pointer owns nothing. The holder keeps the object alive, and for a parsed text
// nothing else does, so the holder must outlive the pointer.
juce::DynamicObject* toObject (const juce::var& value, juce::var& holder)
{
    if (value.isVoid() || value.isUndefined())
        return nullptr;

    if (value.isString())
    {
        const auto text = value.toString().trim();

        if (text.isEmpty() || JsonText::parse (text, holder).failed())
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
