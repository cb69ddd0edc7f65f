#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace otq
{
// One chord-symbol suffix as the host names it ("maj7", "b9", "sus4" ...), held as an id.
// Id 0 is a suffix the table does not know.
class ChordSuffix
{
public:
    using Id = std::int32_t;

    static constexpr Id unknown = 0;
    static constexpr Id lastId = 42;

    explicit ChordSuffix (Id id = unknown) : id (id) {}

    Id getId() const { return id; }

    // The host's suffix texts and their ids, built on first use.
    static const std::unordered_map<std::string, Id>& getSibeliusMap();

    // Exact, case-sensitive lookup; 0 when the table has no such text.
    static Id fromSibeliusString (const juce::String& text);

    // The host's text of an id; empty for 0 and for ids outside the table.
    static juce::String toSibeliusString (Id id);

    bool operator== (const ChordSuffix&) const = default;

private:
    Id id;
};
} // namespace otq
