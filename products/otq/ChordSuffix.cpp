/*
 * Translates suffix texts to ids and back from a single table, in which an entry's position is its
 * id. The map for the text-to-id direction is derived from that table, so the two directions
 * cannot disagree. New texts belong at the end, together with a higher lastId: inserting one
 * shifts the later ids, which stepsOfSuffix in Chord.cpp relies on.
 */
#include "products/otq/ChordSuffix.h"

#include <array>

namespace otq
{
namespace
{
// Indexed by id; index 0 is the unknown suffix.
constexpr std::array<const char*, ChordSuffix::lastId + 1> sibeliusStrings {
    "",
    "maj", "m", "dim", "aug", "5", "7", "maj7", "dim7", "halfdim", "9",
    "maj9", "dim9", "11", "maj11", "dim11", "13", "maj13", "dim13", "b5", "#5",
    "b6", "6", "b9", "#9", "#4", "#11", "b13", "add2", "add4", "add9",
    "add13", "6/9", "add6/9", "sus2", "sus4", "sus9", "sus2/4", "omit3", "omit5", "alt",
    "nc", "/",
};
} // namespace

const std::unordered_map<std::string, ChordSuffix::Id>& ChordSuffix::getSibeliusMap()
{
    static const auto map = []
    {
        std::unordered_map<std::string, Id> m;
        // Starting at 1 keeps the empty text of entry 0 out of the map, so looking up an empty
        // text fails and gives unknown.
        for (Id id = 1; id <= lastId; ++id)
            m.emplace (sibeliusStrings[(size_t) id], id);
        return m;
    }();

    return map;
}

ChordSuffix::Id ChordSuffix::fromSibeliusString (const juce::String& text)
{
    const auto& map = getSibeliusMap();
    const auto found = map.find (text.toStdString());
    return found != map.end() ? found->second : unknown;
}

juce::String ChordSuffix::toSibeliusString (Id id)
{
    // The range test must come before the array access, which does no checking of its own.
    if (id < 1 || id > lastId)
        return {};

    return sibeliusStrings[(size_t) id];
}
} // namespace otq
