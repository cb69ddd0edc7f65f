#pragma once

#include "engine/music/StringFingering.h"
#include "products/tzq/GuitarTuning.h"

#include <map>
#include <optional>
#include <vector>

namespace tzq
{
// A guitar fingering as the diagram shows it: fretted notes, open and muted marks, a barre.
// String 1 is the highest string. It travels through the state tree as JSON text.
class Fingering
{
public:
    using PlayingSpot = music::StringFingering::Spot;

    enum StringMode : int
    {
        none = music::StringFingering::noMark,
        open = music::StringFingering::openMark,
        muted = music::StringFingering::mutedMark,
    };

    // Anything but a JSON object gives the empty fingering; see toVar for the fields.
    static Fingering fromString (juce::StringRef json);

    // The JSON text over several lines, as the state tree keeps it.
    juce::String toString() const;

    // { "name", "stringModes": [{stringNumber, stringMode}], "playingSpots": [{fretNumber,
    // stringNumber[, fingerNumber]}], "barre": {fretNumber} only when there is one }
    juce::var toVar() const;

    // Ignored for string numbers below 1 and negative frets. A spot already at that string and
    // fret takes the finger number; otherwise a new spot goes at the end.
    void setPlayingSpot (int stringNumber, int fretNumber, std::optional<int> fingerNumber);

    // Removes the spots at that string and fret, or adds one with finger 0 when there are none.
    void togglePlayingSpot (int stringNumber, int fretNumber);

    void clearPlayingSpotsAtFret (int fretNumber);

    // `none` removes the string's mark.
    void setStringMode (int stringNumber, StringMode mode);
    StringMode getStringMode (int stringNumber) const;

    void setBarreAtFret (int fretNumber);
    std::optional<int> getBarreOp() const { return barre; }

    juce::String getName() const { return name; }
    const std::vector<PlayingSpot>& getPlayingSpots() const { return playingSpots; }
    const std::map<int, StringMode>& getStringModes() const { return stringModes; }

    // The diagram column of a string, counted from the lowest string: 6 - n for strings 1..5,
    // 0 for string 6 and for any number outside 1..6.
    static int stringNumberToIndex (int stringNumber);

    // The sounding pitch of a string: none when muted; otherwise the open pitch raised by the
    // highest of its spots and the barre. A string without spot or mark sounds open.
    std::optional<int> getMidiPitchForStringOp (int stringNumber, const GuitarTuning& tuning) const;

    // Sounding pitches of strings 1 to 6 in that order, muted strings left out.
    std::vector<int> getMidiPitches (const GuitarTuning& tuning) const;

    bool operator== (const Fingering&) const = default;

private:
    std::vector<PlayingSpot> playingSpots;
    std::map<int, StringMode> stringModes;
    juce::String name;
    std::optional<int> barre;
};
} // namespace tzq
