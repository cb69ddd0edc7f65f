#include "engine/core/db/TextFileDatabase.h"

#include "engine/KitPaths.h"

namespace core::db
{
TextFileDatabase::TextFileDatabase (juce::String directoryName, juce::String databaseName)
    : directory (std::move (directoryName)), name (std::move (databaseName))
{
}

juce::File TextFileDatabase::getDatabaseFile() const
{
    return KitPaths::getKitRoot().getChildFile (directory).getChildFile (name + "." + extension);
}

void TextFileDatabase::loadFileToMap()
{
    sections.clear();

    juce::StringArray lines;
    const auto file = getDatabaseFile();
    if (file.existsAsFile())
        file.readLines (lines);

    juce::String current;
    for (const auto& rawLine : lines)
    {
        const auto line = rawLine.trim();
        if (line.isEmpty())
            continue;

        if (line.startsWithChar ('['))
        {
            current = line.trimCharactersAtStart ("[").trimCharactersAtEnd ("]").trim();
            continue;
        }

        // Pairs count only inside a named section; blanks around "=" stay with key and value.
        const auto equals = line.indexOfChar ('=');
        if (current.isEmpty() || equals <= 0)
            continue;

        getCreateSection (current)[line.substring (0, equals)] = line.substring (equals + 1);
    }
}

juce::String TextFileDatabase::getVarFromMap (juce::String section, juce::String key) const
{
    const auto s = sections.find (section);
    if (s == sections.end())
        return {};
    const auto value = s->second.find (key);
    return value != s->second.end() ? value->second : juce::String();
}

TextFileDatabase::Section& TextFileDatabase::getCreateSection (juce::String section)
{
    return sections[section];
}
} // namespace core::db
