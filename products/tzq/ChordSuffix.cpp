/*
 * Translates between the host's suffix tokens and suffix ids, all from one table. Reading goes
 * through a map built from it, writing scans the table itself, and parsers of chord names get the
 * tokens sorted by length. A new token therefore needs just one new row, but the row's place
 * matters when its id is already listed.
 */
#include "products/tzq/ChordSuffix.h"

#include <algorithm>

namespace tzq
{
namespace
{
// One spelling and its id. Because writing takes the first row of an id, "m" is read as min but
// written back as "min", while "min7" is written back as "m7".
struct TokenEntry
{
    const char* token;
    ChordSuffix::Id id;
};

// The first token listed for a suffix is the one written for it.
constexpr TokenEntry tokenTable[] = {
    { "maj", ChordSuffix::maj },
    { "min", ChordSuffix::min },
    { "minor", ChordSuffix::min },
    { "m", ChordSuffix::min },
    { "dim", ChordSuffix::dim },
    { "aug", ChordSuffix::aug },
    { "5", ChordSuffix::five },
    { "7", ChordSuffix::seven },
    { "maj7", ChordSuffix::maj7 },
    { "m7", ChordSuffix::min7 },
    { "min7", ChordSuffix::min7 },
    { "dim7", ChordSuffix::dim7 },
    { "halfdim", ChordSuffix::halfDim },
    { "9", ChordSuffix::nine },
    { "maj9", ChordSuffix::maj9 },
    { "dim9", ChordSuffix::dim9 },
    { "11", ChordSuffix::eleven },
    { "maj11", ChordSuffix::maj11 },
    { "dim11", ChordSuffix::dim11 },
    { "13", ChordSuffix::thirteen },
    { "maj13", ChordSuffix::maj13 },
    { "dim13", ChordSuffix::dim13 },
    { "b5", ChordSuffix::flat5 },
    { "#5", ChordSuffix::sharp5 },
    { "b6", ChordSuffix::flat6 },
    { "6", ChordSuffix::six },
    { "b9", ChordSuffix::flat9 },
    { "#9", ChordSuffix::sharp9 },
    { "#4", ChordSuffix::sharp4 },
    { "#11", ChordSuffix::sharp11 },
    { "b13", ChordSuffix::flat13 },
    { "add2", ChordSuffix::add2 },
    { "add4", ChordSuffix::add4 },
    { "add9", ChordSuffix::add9 },
    { "add13", ChordSuffix::add13 },
    { "6/9", ChordSuffix::sixNine },
    { "add6/9", ChordSuffix::addSixNine },
    { "sus2", ChordSuffix::sus2 },
    { "sus4", ChordSuffix::sus4 },
    { "sus9", ChordSuffix::sus9 },
    { "sus2/4", ChordSuffix::sus2sus4 },
    { "omit3", ChordSuffix::omit3 },
    { "omit5", ChordSuffix::omit5 },
    { "alt", ChordSuffix::alt },
    { "nc", ChordSuffix::noChord },
    { "/", ChordSuffix::slash },
};
} // namespace

const std::map<juce::String, ChordSuffix::Id>& ChordSuffix::getSibeliusMap()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::map<juce::String, Id> map = [] {
        std::map<juce::String, Id> m;
        for (const auto& entry : tokenTable)
            m.emplace (entry.token, entry.id);
        return m;
    }();
    return map;
}

ChordSuffix::Id ChordSuffix::fromSibeliusString (const juce::String& token)
{
    const auto& map = getSibeliusMap();
    const auto it = map.find (token);
    return it != map.end() ? it->second : none;
}

juce::String ChordSuffix::toSibeliusString (Id suffix)
{
    // A scan in table order is needed here: the map is sorted by token and would not tell which
    // spelling comes first. `none` has no row and falls through to the empty text.
    for (const auto& entry : tokenTable)
        if (entry.id == suffix)
            return entry.token;
    return {};
}

const std::vector<juce::String>& ChordSuffix::allSibeliusTokenStringsLongestFirst()
{
    static const std::vector<juce::String> tokens = [] {
        std::vector<juce::String> t;
        for (const auto& entry : tokenTable)
            t.emplace_back (entry.token);
        // Length decides first, so "maj7" stands before "maj" and "6/9" before "6". Two different
        // tokens of one length can never both start the same text, so the second rule only makes
        // the order definite.
        std::sort (t.begin(), t.end(), [] (const juce::String& a, const juce::String& b) {
            if (a.length() != b.length())
                return a.length() > b.length();
            return a.toStdString() < b.toStdString();
        });
        return t;
    }();
    return tokens;
}
} // namespace tzq
