#include "products/dvxm/Key.h"

namespace dvx
{
Key Key::fromName (const std::string& name, Type type)
{
    // The music helpers read the letter and its sign the same way; an empty name has no
    // letter, and the tonic then stays C in the mode asked for.
    if (name.empty())
        return Key ('C', none, type);
    const auto key = music::Key::fromName (name, music::Key::Type::Major);
    return Key (key.getTonic(), key.getAccidental(), type);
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
