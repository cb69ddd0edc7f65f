#include "engine/core/db/TextFileDatabase.h"

#include "engine/state/KitPaths.h"
#include "engine/platform/RegularFileReader.h"

namespace core::db
{
namespace
{
// A settings database of older releases is a few kilobytes.
constexpr juce::int64 maxFileBytes = 16 * 1024 * 1024;

// The file's text as the framework reads text, except for a file that holds nothing but a
// UTF-8 byte-order mark: the framework reads one byte past the end of that.
juce::String textOfFile (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());
    if (bytes.getSize() == 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
        return {};
    return juce::String::createStringFromData (data, (int) bytes.getSize());
}
} // namespace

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
    juce::MemoryBlock bytes;
    juce::StringArray lines;

    // Older releases wrote UTF-8 or, after a byte-order mark, UTF-16: read as the framework
    // reads text, but only from a regular file of a sane size.
    if (platform::readRegularFile (getDatabaseFile(), maxFileBytes, bytes) == platform::RegularFileRead::ok)
        lines.addLines (textOfFile (bytes));

    loadLinesToMap (lines);
}

void TextFileDatabase::loadLinesToMap (const juce::StringArray& lines)
{
    sections.clear();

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
