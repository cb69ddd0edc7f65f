/*
 * Sums a group's pitch offsets and converts the group to and from JSON text, with juce::var as the
 * step between. Accidentals are stored by name, in order and with repeats. Reading is lenient and
 * falls back to an empty group, so canRead is what tells unreadable text from a group that is
 * really empty.
 */
#include "products/izt/AccidentalGroup.h"

#include "engine/utils/JsonText.h"

namespace izt
{
int AccidentalGroup::calcMilliSemitonesOffset() const
{
    int sum = 0;
    // Plus with DownThirteen gives 215 - 27 = 188.
    for (auto type : accidentals)
        sum += Accidental (type).milliSemitonesOffset();
    return sum;
}

juce::var AccidentalGroup::toVar() const
{
    juce::Array<juce::var> names;
    for (auto type : accidentals)
        names.add (Accidental (type).toString());
    auto* object = new juce::DynamicObject();
    object->setProperty ("accidentals", names);
    return juce::var (object);
}

AccidentalGroup AccidentalGroup::fromVar (const juce::var& value)
{
    AccidentalGroup group;
    if (! value.isObject())
        return group;
    if (const auto* names = value["accidentals"].getArray())
        for (const auto& name : *names)
            group.addAccidental (Accidental (Accidental::fromString (name.toString())));
    return group;
}

juce::String AccidentalGroup::toString() const
{
    return juce::JSON::toString (toVar(), true, 15);
}

AccidentalGroup AccidentalGroup::fromString (juce::StringRef text)
{
    juce::var parsed;
    if (JsonText::parse (juce::String (text), parsed).failed())
        return {};
    return fromVar (parsed);
}

bool AccidentalGroup::canRead (juce::StringRef text)
{
    juce::var parsed;
    return text.isEmpty() || JsonText::parse (juce::String (text), parsed).wasOk();
}
} // namespace izt
