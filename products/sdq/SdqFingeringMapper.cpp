/*
 * Loads preset text into a table keyed by flute type and then by note name, and answers lookups
 * from it. A load replaces the whole table, so after a change of preference the load has to run
 * again before lookups see the new preset. Lookups return copies, which stay valid after a later
 * load.
 */
#include "products/sdq/SdqFingeringMapper.h"

#include "engine/music/Pitch.h"
#include "engine/platform/RegularFileReader.h"
#include "products/sdq/SdqFactoryPreset.h"

namespace sdq
{
SdqFingeringMapper::SdqFingeringMapper (SdqPreferences prefs) : preferences (std::move (prefs))
{
}

void SdqFingeringMapper::loadCorrespondingPreset()
{
    if (preferences.usesUserPreset())
    {
        const auto path = preferences.getUserPresetFile();
        // A relative or empty path ends up at the factory preset, and no juce::File is made from
        // it.
        if (juce::File::isAbsolutePath (path))
        {
            const juce::File file (path);
            if (file.existsAsFile())
            {
                // Read as every file the tool reads: a FIFO or a huge file gives no lines.
                constexpr juce::int64 maxPresetBytes = 16 * 1024 * 1024;
                // Once the file exists its content is final: one that yields no lines leaves an
                // empty table and does not fall back to the factory preset.
                loadPresetFromString (platform::readLines (file, maxPresetBytes).joinIntoString ("\n"));
                return;
            }
        }
    }
    loadPresetFromString (SdqFactoryPreset::get());
}

void SdqFingeringMapper::loadPresetFromString (juce::StringRef text)
{
    table.clear();
    auto current = SdqFluteType (SdqFluteType::SixHole).getId();

    juce::StringArray lines;
    lines.addLines (text);
    for (auto line : lines)
    {
        line = line.trim();
        if (line.isEmpty() || line.startsWith ("//"))
            continue;
        // "[FiveHole]" loses its brackets and switches the section. The line then goes through the
        // split below as well, but without an equals sign it gives one piece and adds nothing.
        if (line.startsWith ("["))
            current = SdqFluteType::fromString (line.removeCharacters ("[] ")).getId();

        juce::StringArray pieces;
        // "F#4 = 111 111" gives two pieces, stored as the name "F#4" and the holes "111111". Two
        // equals signs give three pieces, so such a line is dropped.
        pieces.addTokens (line, "=", "");
        if (pieces.size() == 2)
            table[current][pieces[0].trim()] = SdqFingering::fromString (pieces[1].removeCharacters (" "));
    }
}

std::optional<SdqFingering> SdqFingeringMapper::getFingeringForNoteNameOct (SdqFluteType::Id type,
                                                                            const juce::String& noteNameOct) const
{
    const auto section = table.find (type);
    if (section == table.end())
        return std::nullopt;
    const auto entry = section->second.find (noteNameOct);
    if (entry == section->second.end())
        return std::nullopt;
    return entry->second;
}

std::optional<SdqFingering> SdqFingeringMapper::getFingeringForPitch (SdqFluteType::Id type, int midiNumber) const
{
    const auto section = table.find (type);
    if (section == table.end())
        return std::nullopt;
    // Names are free text from the preset, so the first letter is checked before the name is
    // parsed as a pitch. The map is sorted, so if both "F#4" and "Gb4" are present and sound the
    // note, "F#4" wins.
    for (const auto& [name, fingering] : section->second)
        if (name.isNotEmpty() && name[0] >= 'A' && name[0] <= 'G'
            && music::Pitch::fromString (name).getMidiNumber() == midiNumber)
            return fingering;
    return std::nullopt;
}
} // namespace sdq
