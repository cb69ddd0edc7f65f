#include "products/wdk/SignatureSlot.h"

#include <cmath>
#include <charconv>

namespace wdk
{
namespace
{
// A state file keeps every value as text: a text that reads whole as a number is that
// number, so "1.5" goes out as 1.5, not as a string.
juce::var slotNumberOf (const juce::var& value)
{
    if (! value.isString())
        return value;
    const auto text = value.toString().trim();
    const auto utf8 = text.toStdString();
    double number = 0.0;
    // from_chars reads with a point whatever the process's locale.
    const auto [end, error] = std::from_chars (utf8.data(), utf8.data() + utf8.size(), number);
    if (utf8.empty() || error != std::errc() || end != utf8.data() + utf8.size() || ! std::isfinite (number))
        return value;
    return number;
}

// A stored width or margin is written only when it is present and not 0; a value that is
// not a number counts as not 0.
bool slotValueIsWritten (const juce::ValueTree& tree, const juce::Identifier& key)
{
    if (! tree.hasProperty (key))
        return false;
    const auto value = slotNumberOf (tree[key]);
    if (value.isDouble() || value.isInt() || value.isInt64() || value.isBool())
        return (double) value != 0.0;
    return true;
}
} // namespace

const juce::StringArray& SignatureSlot::AccidentalTypeStringArray()
{
    static const juce::StringArray texts { "Flat", "Sharp", "QuarterFlat", "QuarterSharp", "Natural" };
    return texts;
}

Accidental::Type SignatureSlot::AccidentalType_fromString (const juce::String& text)
{
    const auto index = AccidentalTypeStringArray().indexOf (text);
    return index < 0 ? Accidental::Type::Flat : (Accidental::Type) index;
}

juce::String SignatureSlot::AccidentalType_toString (Accidental::Type type)
{
    return AccidentalTypeStringArray()[(int) type];
}

Accidental::Type SignatureSlot::getAccidentalType() const
{
    return AccidentalType_fromString (tree[accidentalType].toString());
}

juce::var SignatureSlot::toVar() const
{
    const Accidental accidental (getAccidentalType());
    auto* object = new juce::DynamicObject();
    juce::var result (object);
    object->setProperty ("so", getSortOrder());
    object->setProperty ("at", Accidental::typeToString (accidental.getType()));
    object->setProperty ("sid", accidental.getProps().symbolId);
    object->setProperty ("dp", getDiatonicPitch());
    object->setProperty ("mso", accidental.milliSemitonesOffset());
    if (slotValueIsWritten (tree, width))
        object->setProperty ("w", slotNumberOf (tree[width]));
    if (slotValueIsWritten (tree, leftMargin))
        object->setProperty ("lm", slotNumberOf (tree[leftMargin]));
    return result;
}
} // namespace wdk
