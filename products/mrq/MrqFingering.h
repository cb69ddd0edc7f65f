#pragma once

#include "engine/music/StringFingering.h"

#include <juce_core/juce_core.h>

#include <map>
#include <optional>
#include <vector>

namespace mrq
{
// A cello chord diagram as a value: finger spots, the open or muted mark of each string, the
// chord name and an optional bass note. Strings are numbered from the highest: 1 A, 2 D,
// 3 G, 4 C; fret lines from the nut, 1 the first line below it. The state tree and the chord
// library keep it as JSON text.
class MrqFingering
{
public:
    using Spot = music::StringFingering::Spot;

    struct BassNote
    {
        juce::String text;
        int fretNumber = 0; // the fret line the name is drawn at; 0 is the nut

        bool operator== (const BassNote&) const = default;
    };

    enum StringMode : int
    {
        NoMark = music::StringFingering::noMark,
        Open = music::StringFingering::openMark,
        Muted = music::StringFingering::mutedMark,
    };

    // Anything but a JSON object gives the empty fingering. A text whose "stringModes" is not
    // an array is read no further, so it has neither modes nor spots.
    static MrqFingering fromString (juce::StringRef json);

    // { "chordName", "bassNote": {text, fretNumber} only when set, "stringModes":
    // [{stringNumber, stringMode}] by string, "spots": [{fretNumber, stringNumber[,
    // fingerNumber]}] in list order }, keys in that order.
    juce::var toVar() const;

    // toVar's object as JSON over several lines.
    juce::String toString() const;

    void setChordName (const juce::String& name) { chordName = name; }
    juce::String getChordName() const { return chordName; }

    // The first spot at that string and fret takes the finger number (none too); without one
    // a new spot goes at the end.
    void addOrUpdateSpot (int stringNumber, int fretNumber, std::optional<int> fingerNumber);
    std::optional<Spot> findSpot (int stringNumber, int fretNumber) const;

    // Removes every spot at that string and fret.
    void removeSpot (int stringNumber, int fretNumber);
    const std::vector<Spot>& getSpots() const { return spots; }

    // NoMark erases the string's entry.
    void setStringMode (int stringNumber, StringMode mode);
    StringMode getStringMode (int stringNumber) const;
    const std::map<int, StringMode>& getStringModes() const { return stringModes; }

    void setBassNote (const BassNote& note) { bassNote = note; }
    std::optional<BassNote> getBassNote() const { return bassNote; }
    void removeBassNote() { bassNote.reset(); }

    // The column a string is drawn in from the left: 1 → 3, 2 → 2, 3 → 1, any other → 0.
    static int stringNumberToIndex (int stringNumber);

    bool operator== (const MrqFingering&) const = default;

private:
    std::vector<Spot> spots;
    std::map<int, StringMode> stringModes;
    juce::String chordName;
    std::optional<BassNote> bassNote;
};
} // namespace mrq
