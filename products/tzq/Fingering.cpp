/*
 * Edits a fingering, converts it to and from JSON, and works out the pitches it sounds. toVar and
 * fromString share one set of keys, so a renamed key changes both directions together but no
 * longer matches text stored earlier. Marks and spots pass through the StringFingering helpers,
 * while the name and barre are handled here. Pitches are derived from the marks, spots, barre and
 * a given tuning on each call, and none are stored.
 */
#include "products/tzq/Fingering.h"

#include "engine/utils/JsonText.h"
#include "engine/utils/VarInt.h"

#include <algorithm>
#include <limits>

namespace tzq
{
namespace
{
const juce::Identifier nameKey { "name" };
const juce::Identifier stringModesKey { "stringModes" };
const juce::Identifier playingSpotsKey { "playingSpots" };
const juce::Identifier fretNumberKey { "fretNumber" };
const juce::Identifier barreKey { "barre" };
} // namespace

Fingering Fingering::fromString (juce::StringRef json)
{
    // Each field is filled on its own, so a missing list or barre leaves that part empty and the
    // others are still read.
    Fingering fingering;
    const auto parsed = JsonText::parse (juce::String (json));
    if (! parsed.isObject())
        return fingering;

    fingering.name = parsed[nameKey].toString();

    if (const auto* modes = parsed[stringModesKey].getArray())
        fingering.stringModes = music::StringFingering::marksFromList<StringMode> (*modes);

    if (const auto* spots = parsed[playingSpotsKey].getArray())
        fingering.playingSpots = music::StringFingering::spotsFromList (*spots);

    const auto barre = parsed[barreKey];
    // A fret below 1 counts as no barre.
    if (barre.isObject() && VarInt::read (barre[fretNumberKey]) >= 1)
        fingering.barre = VarInt::read (barre[fretNumberKey]);

    return fingering;
}

juce::String Fingering::toString() const
{
    return juce::JSON::toString (toVar(), false, 15);
}

juce::var Fingering::toVar() const
{
    auto* object = new juce::DynamicObject();
    // The var holds the reference-counted object from here on, so it is released however the
    // function ends.
    juce::var result (object);

    object->setProperty (nameKey, name);

    object->setProperty (stringModesKey, music::StringFingering::marksToVar (stringModes));
    object->setProperty (playingSpotsKey, music::StringFingering::spotsToVar (playingSpots));

    if (barre.has_value())
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty (fretNumberKey, *barre);
        object->setProperty (barreKey, juce::var (entry));
    }

    return result;
}

void Fingering::setPlayingSpot (int stringNumber, int fretNumber, std::optional<int> fingerNumber)
{
    if (stringNumber <= 0 || fretNumber < 0)
        return;

    bool found = false;
    // The loop doesn't stop at the first match: duplicates of a spot, which a parsed list may
    // bring, get the same finger.
    for (auto& spot : playingSpots)
    {
        if (spot.stringNumber == stringNumber && spot.fretNumber == fretNumber)
        {
            spot.fingerNumber = fingerNumber;
            found = true;
        }
    }

    if (! found)
        playingSpots.push_back ({ stringNumber, fretNumber, fingerNumber });
}

void Fingering::togglePlayingSpot (int stringNumber, int fretNumber)
{
    const auto isThatSpot = [&] (const PlayingSpot& spot) {
        return spot.stringNumber == stringNumber && spot.fretNumber == fretNumber;
    };

    // Duplicates go together, so one toggle is enough to clear the position.
    if (std::any_of (playingSpots.begin(), playingSpots.end(), isThatSpot))
        std::erase_if (playingSpots, isThatSpot);
    else
        setPlayingSpot (stringNumber, fretNumber, 0);
}

void Fingering::clearPlayingSpotsAtFret (int fretNumber)
{
    std::erase_if (playingSpots, [fretNumber] (const PlayingSpot& spot) { return spot.fretNumber == fretNumber; });
}

void Fingering::setStringMode (int stringNumber, StringMode mode)
{
    // Erasing instead of storing none keeps a cleared string equal to one never marked when two
    // fingerings are compared.
    if (mode == none)
        stringModes.erase (stringNumber);
    else
        stringModes[stringNumber] = mode;
}

Fingering::StringMode Fingering::getStringMode (int stringNumber) const
{
    const auto it = stringModes.find (stringNumber);
    return it != stringModes.end() ? it->second : none;
}

void Fingering::setBarreAtFret (int fretNumber)
{
    barre = fretNumber;
}

int Fingering::stringNumberToIndex (int stringNumber)
{
    // Strings 5 to 1 map to 1 to 5, and string 6 shares the fallback 0.
    if (stringNumber >= 1 && stringNumber <= 5)
        return 6 - stringNumber;
    return 0;
}

std::optional<int> Fingering::getMidiPitchForStringOp (int stringNumber, const GuitarTuning& tuning) const
{
    if (getStringMode (stringNumber) == muted)
        return std::nullopt;

    // Starting from 0 leaves a string without spot or barre at its open pitch. With an open pitch
    // of 40, a spot at fret 1 and a barre at 3, the higher one wins: 40 + 3 = 43.
    int fret = 0;
    for (const auto& spot : playingSpots)
        if (spot.stringNumber == stringNumber)
            fret = std::max (fret, spot.fretNumber);
    if (barre.has_value())
        fret = std::max (fret, *barre);

    // A reply's frets are taken unchanged; an absurd one must not overflow.
    const auto pitch = (juce::int64) tuning.getOpenStringMidiPitch (stringNumber) + fret;
    // The sum is made in 64 bits and capped before it is narrowed back to int.
    return (int) juce::jmin<juce::int64> (pitch, std::numeric_limits<int>::max());
}

std::vector<int> Fingering::getMidiPitches (const GuitarTuning& tuning) const
{
    std::vector<int> pitches;
    // A muted string leaves no gap, so a position in the list is not a string number: with string
    // 1 muted, the first entry may belong to string 2.
    for (int stringNumber = 1; stringNumber <= GuitarTuning::numStrings; ++stringNumber)
        if (const auto pitch = getMidiPitchForStringOp (stringNumber, tuning))
            pitches.push_back (*pitch);
    return pitches;
}
} // namespace tzq
