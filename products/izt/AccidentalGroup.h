#pragma once

#include "products/izt/Accidental.h"

#include <vector>

namespace izt
{
// An ordered list of accidentals drawn as one sprite; kept as {"accidentals": [names]}.
class AccidentalGroup
{
public:
    void addAccidental (Accidental accidental) { accidentals.push_back (accidental.getType()); }
    bool isEmpty() const { return accidentals.empty(); }
    const std::vector<Accidental::Type>& getAccidentals() const { return accidentals; }

    // The sum of the offsets, in thousandths of a semitone.
    int calcMilliSemitonesOffset() const;

    juce::var toVar() const;
    // Anything but an object with an "accidentals" array gives the empty group.
    static AccidentalGroup fromVar (const juce::var& value);
    juce::String toString() const;
    // Text that is not JSON gives the empty group.
    static AccidentalGroup fromString (juce::StringRef text);
    // Whether the text is empty or JSON that fromString reads.
    static bool canRead (juce::StringRef text);

private:
    std::vector<Accidental::Type> accidentals;
};
} // namespace izt
