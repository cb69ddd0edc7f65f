/*
 * Converts string marks and stopped spots to and from JSON-style vars. The templates in the header
 * walk the marks and cast the tool's own enumeration to and from int, leaving the property names
 * and texts to the helpers here. Spots are converted whole in this file, and writer and reader
 * share the same identifiers, so a renamed key changes both directions together but no longer
 * matches data stored earlier.
 */
#include "engine/music/StringFingering.h"

#include "engine/utils/VarInt.h"

namespace music
{
namespace
{
const juce::Identifier stringFingeringStringNumberKey { "stringNumber" };
const juce::Identifier stringFingeringStringModeKey { "stringMode" };
const juce::Identifier stringFingeringFretNumberKey { "fretNumber" };
const juce::Identifier stringFingeringFingerNumberKey { "fingerNumber" };

constexpr const char* stringFingeringOpenText = "Open";
constexpr const char* stringFingeringMutedText = "Muted";
} // namespace

juce::String StringFingering::markToText (int mark)
{
    if (mark == openMark)
        return stringFingeringOpenText;
    if (mark == mutedMark)
        return stringFingeringMutedText;
    return {};
}

int StringFingering::markFromText (const juce::String& text)
{
    // The match is exact, including letter case, so "muted" gives no mark.
    if (text == stringFingeringMutedText)
        return mutedMark;
    if (text == stringFingeringOpenText)
        return openMark;
    return noMark;
}

juce::var StringFingering::markEntry (int stringNumber, int mark)
{
    // The object is reference counted, and the returned var takes hold of it, so nothing deletes
    // it by hand.
    auto* entry = new juce::DynamicObject();
    entry->setProperty (stringFingeringStringNumberKey, stringNumber);
    // A string with no mark is still written, with an empty mode, so it comes back as an entry
    // rather than vanishing from the map.
    entry->setProperty (stringFingeringStringModeKey, markToText (mark));
    return juce::var (entry);
}

int StringFingering::entryStringNumber (const juce::var& entry)
{
    return VarInt::read (entry[stringFingeringStringNumberKey]);
}

juce::String StringFingering::entryMarkText (const juce::var& entry)
{
    return entry[stringFingeringStringModeKey].toString();
}

juce::var StringFingering::spotsToVar (const std::vector<Spot>& spots)
{
    juce::Array<juce::var> list;
    for (const auto& spot : spots)
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty (stringFingeringFretNumberKey, spot.fretNumber);
        entry->setProperty (stringFingeringStringNumberKey, spot.stringNumber);
        // Left out when unset, so that a finger number of 0 stays distinct from no finger.
        if (spot.fingerNumber.has_value())
            entry->setProperty (stringFingeringFingerNumberKey, *spot.fingerNumber);
        list.add (juce::var (entry));
    }
    return list;
}

std::vector<StringFingering::Spot> StringFingering::spotsFromList (const juce::Array<juce::var>& list)
{
    std::vector<Spot> spots;
    for (const auto& entry : list)
    {
        if (! entry.isObject())
            continue;

        Spot spot;
        spot.stringNumber = VarInt::read (entry[stringFingeringStringNumberKey]);
        spot.fretNumber = VarInt::read (entry[stringFingeringFretNumberKey]);
        // Asks for the property itself, because reading a missing one as a number would turn no
        // finger into a finger value.
        if (entry.hasProperty (stringFingeringFingerNumberKey))
            spot.fingerNumber = VarInt::read (entry[stringFingeringFingerNumberKey]);
        spots.push_back (spot);
    }
    return spots;
}
} // namespace music
