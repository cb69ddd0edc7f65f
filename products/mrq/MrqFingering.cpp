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
const juce::Identifier stringNumberKey { "stringNumber" };
const juce::Identifier stringModeKey { "stringMode" };
const juce::Identifier spotsKey { "spots" };
const juce::Identifier fretNumberKey { "fretNumber" };
const juce::Identifier fingerNumberKey { "fingerNumber" };

constexpr const char* openText = "Open";
constexpr const char* mutedText = "Muted";

juce::String modeToText (MrqFingering::StringMode mode)
{
    switch (mode)
    {
        case MrqFingering::Open:   return openText;
        case MrqFingering::Muted:  return mutedText;
        case MrqFingering::NoMark: break;
    }
    return {};
}

MrqFingering::StringMode modeFromText (const juce::String& text)
{
    if (text == mutedText)
        return MrqFingering::Muted;
    if (text == openText)
        return MrqFingering::Open;
    return MrqFingering::NoMark;
}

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

    const auto* modes = parsed[stringModesKey].getArray();
    if (modes == nullptr)
        return fingering;

    for (const auto& entry : *modes)
        if (entry.isObject())
            fingering.stringModes[VarInt::read (entry[stringNumberKey])] = modeFromText (entry[stringModeKey].toString());

    if (const auto* list = parsed[spotsKey].getArray())
    {
        for (const auto& entry : *list)
        {
            if (! entry.isObject())
                continue;

            Spot spot;
            spot.stringNumber = VarInt::read (entry[stringNumberKey]);
            spot.fretNumber = VarInt::read (entry[fretNumberKey]);
            if (entry.hasProperty (fingerNumberKey))
                spot.fingerNumber = VarInt::read (entry[fingerNumberKey]);
            fingering.spots.push_back (spot);
        }
    }

    return fingering;
}

juce::var MrqFingering::toVar() const
{
    auto* object = new juce::DynamicObject();
    juce::var result (object);

    object->setProperty (chordNameKey, chordName);

    if (bassNote.has_value())
    {
        auto* bass = new juce::DynamicObject();
        bass->setProperty (textKey, bassNote->text);
        bass->setProperty (fretNumberKey, bassNote->fretNumber);
        object->setProperty (bassNoteKey, juce::var (bass));
    }

    juce::Array<juce::var> modes;
    for (const auto& [stringNumber, mode] : stringModes)
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty (stringNumberKey, stringNumber);
        entry->setProperty (stringModeKey, modeToText (mode));
        modes.add (juce::var (entry));
    }
    object->setProperty (stringModesKey, modes);

    juce::Array<juce::var> list;
    for (const auto& spot : spots)
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty (fretNumberKey, spot.fretNumber);
        entry->setProperty (stringNumberKey, spot.stringNumber);
        if (spot.fingerNumber.has_value())
            entry->setProperty (fingerNumberKey, *spot.fingerNumber);
        list.add (juce::var (entry));
    }
    object->setProperty (spotsKey, list);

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
        default: return 0;
    }
}
} // namespace mrq
