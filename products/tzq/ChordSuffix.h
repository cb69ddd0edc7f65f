#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

namespace tzq
{
// One chord suffix ("m7", "b5", "sus4", ...) as the host's chord symbols spell it.
class ChordSuffix
{
public:
    enum Id : int
    {
        none = 0,
        maj = 1,
        min = 2,
        dim = 3,
        aug = 4,
        five = 5,
        seven = 6,
        maj7 = 7,
        min7 = 8,
        dim7 = 9,
        halfDim = 10,
        nine = 11,
        maj9 = 12,
        dim9 = 13,
        eleven = 14,
        maj11 = 15,
        dim11 = 16,
        thirteen = 17,
        maj13 = 18,
        dim13 = 19,
        flat5 = 20,
        sharp5 = 21,
        flat6 = 22,
        six = 23,
        flat9 = 24,
        sharp9 = 25,
        sharp4 = 26,
        sharp11 = 27,
        flat13 = 28,
        add2 = 29,
        add4 = 30,
        add9 = 31,
        add13 = 32,
        sixNine = 33,
        addSixNine = 34,
        sus2 = 35,
        sus4 = 36,
        sus9 = 37,
        sus2sus4 = 38,
        omit3 = 39,
        omit5 = 40,
        alt = 41,
        noChord = 42,
        slash = 43,
    };

    ChordSuffix (Id idToUse = none) : id (idToUse) {}

    Id getId() const { return id; }
    bool operator== (const ChordSuffix&) const = default;

    // Every host token and the suffix it stands for; several tokens may share one suffix.
    static const std::map<juce::String, Id>& getSibeliusMap();

    // Exact, case-sensitive token lookup; anything else is `none`.
    static Id fromSibeliusString (const juce::String& token);

    // The token written for a suffix; empty for `none` and unknown values.
    static juce::String toSibeliusString (Id suffix);

    // All tokens, longest first and, among equal lengths, by ascending character codes, so that
    // a prefix match against this list always takes the longest token ("m7" before "m").
    static const std::vector<juce::String>& allSibeliusTokenStringsLongestFirst();

private:
    Id id;
};
} // namespace tzq
