/*
 * Moves a chord diagram between its in-memory form and JSON, and edits its spots and string marks.
 * fromString and toVar mirror each other through the shared keys, so a key or shape changed in one
 * has to change in the other, and text already stored under an old key would lose that part. Spots
 * are searched in list order; string marks sit in a map where a missing entry means NoMark.
 */
#include "products/mrq/MrqFingering.h"

#include "engine/utils/JsonText.h"
#include "engine/utils/VarInt.h"

namespace mrq
{
namespace
{
const juce::Identifier chordNameKey { "chordName" };
const juce::Identifier bassNoteKey { "bassNote" };
const juce::Identifier textKey { "text" };
const juce::Identifier stringModesKey { "stringModes" };
const juce::Identifier spotsKey { "spots" };
const juce::Identifier fretNumberKey { "fretNumber" };

// The finger number takes no part, so two spots differing only in it are the same place.
bool isAt (const MrqFingering::Spot& spot, int stringNumber, int fretNumber)
{
    return spot.stringNumber == stringNumber && spot.fretNumber == fretNumber;
}
} // namespace

MrqFingering MrqFingering::fromString (juce::StringRef json)
{
    MrqFingering fingering;
    const auto parsed = JsonText::parse (juce::String (json));
    if (! parsed.isObject())
        return fingering;

    if (parsed.hasProperty (chordNameKey))
        fingering.chordName = parsed[chordNameKey].toString();

    if (const auto bass = parsed[bassNoteKey]; bass.isObject())
        fingering.bassNote = BassNote { bass[textKey].toString(), VarInt::read (bass[fretNumberKey]) };

    // This pointer and the one for the spots refer into parsed, which has to outlive both
    // conversions.
    const auto* modes = parsed[stringModesKey].getArray();
    if (modes == nullptr)
        return fingering;

    fingering.stringModes = music::StringFingering::marksFromList<StringMode> (*modes);

    if (const auto* list = parsed[spotsKey].getArray())
        fingering.spots = music::StringFingering::spotsFromList (*list);

    return fingering;
}

juce::var MrqFingering::toVar() const
{
    auto* object = new juce::DynamicObject();
    // The var takes a reference at once, so the counted object is released with its last var; the
    // raw pointer stays good while result lives.
    juce::var result (object);

    object->setProperty (chordNameKey, chordName);

    if (bassNote.has_value())
    {
        auto* bass = new juce::DynamicObject();
        bass->setProperty (textKey, bassNote->text);
        bass->setProperty (fretNumberKey, bassNote->fretNumber);
        object->setProperty (bassNoteKey, juce::var (bass));
    }

    object->setProperty (stringModesKey, music::StringFingering::marksToVar (stringModes));
    object->setProperty (spotsKey, music::StringFingering::spotsToVar (spots));

    return result;
}

juce::String MrqFingering::toString() const
{
    return juce::JSON::toString (toVar(), false, 15);
}

void MrqFingering::addOrUpdateSpot (int stringNumber, int fretNumber, std::optional<int> fingerNumber)
{
    for (auto& spot : spots)
    {
        if (isAt (spot, stringNumber, fretNumber))
        {
            // Returning after the update keeps the append for free places: with a spot at string
            // 2, fret 3, another call for (2, 3) leaves the list length unchanged.
            spot.fingerNumber = fingerNumber;
            return;
        }
    }
    spots.push_back ({ stringNumber, fretNumber, fingerNumber });
}

std::optional<MrqFingering::Spot> MrqFingering::findSpot (int stringNumber, int fretNumber) const
{
    for (const auto& spot : spots)
        if (isAt (spot, stringNumber, fretNumber))
            return spot;
    return std::nullopt;
}

void MrqFingering::removeSpot (int stringNumber, int fretNumber)
{
    std::erase_if (spots, [&] (const Spot& spot) { return isAt (spot, stringNumber, fretNumber); });
}

void MrqFingering::setStringMode (int stringNumber, StringMode mode)
{
    // Erasing keeps a single form for an unmarked string. The defaulted operator== compares the
    // maps, so a stored NoMark would make two otherwise equal fingerings differ.
    if (mode == NoMark)
        stringModes.erase (stringNumber);
    else
        stringModes[stringNumber] = mode;
}

MrqFingering::StringMode MrqFingering::getStringMode (int stringNumber) const
{
    const auto it = stringModes.find (stringNumber);
    return it != stringModes.end() ? it->second : NoMark;
}

int MrqFingering::stringNumberToIndex (int stringNumber)
{
    switch (stringNumber)
    {
        case 1: return 3;
        case 2: return 2;
        case 3: return 1;
        // String 4 has no case of its own and gets column 0 here.
        default: return 0;
    }
}
} // namespace mrq
