#include "products/dvxm/Key.h"

namespace dvx
{
Key Key::fromName (const std::string& name, Type type)
{
    // An empty name has no letter; the tonic then stays C.
    const char letter = name.empty() ? 'C' : name[0];
    int accidental = none;
    if (name.size() > 1 && name[1] == '#')
        accidental = sharp;
    else if (name.size() > 1 && name[1] == 'b')
        accidental = flat;
    return Key (letter, accidental, type);
}

Key Key::fromString (const juce::String& text)
{
    if (! text.containsChar ('_'))
        return {};
    const auto name = text.upToFirstOccurrenceOf ("_", false, false);
    const auto mode = text.fromFirstOccurrenceOf ("_", false, false);
    return fromName (name.toStdString(), mode == "Minor" ? Type::Minor : Type::Major);
}

std::string Key::getName() const
{
    std::string name (1, letter);
    if (accidental == sharp)
        name += '#';
    else if (accidental == flat)
        name += 'b';
    return name;
}

juce::String Key::toString() const
{
    return juce::String (getName()) + "_" + typeToString (type);
}
} // namespace dvx
