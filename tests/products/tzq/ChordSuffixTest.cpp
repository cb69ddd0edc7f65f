/*
 * Pins the table between host chord tokens and suffix ids: its size, exact lookup, the single
 * token written for an id and the order in which tokens are listed.
 */
#include "products/tzq/ChordSuffix.h"

#include <gtest/gtest.h>

#include <set>

namespace tzq
{
namespace
{
namespace tzq_chord_suffix_test
{
namespace
{
TEST (ChordSuffix, TokenMapHoldsEveryHostTokenOnce)
{
    const auto& map = ChordSuffix::getSibeliusMap();
    // Three more tokens than ids: "minor", "min" and "m" share one id, and "m7" and "min7" share
    // another.
    EXPECT_EQ (map.size(), 46u);

    std::set<int> ids;
    for (const auto& [token, id] : map)
        ids.insert (id);
    // With 43 distinct ids from 1 to 43, there can be no gap.
    EXPECT_EQ (ids.size(), 43u);
    EXPECT_EQ (*ids.begin(), 1);
    EXPECT_EQ (*ids.rbegin(), 43);
}

TEST (ChordSuffix, ReadsTokensExactly)
{
    // "M7" finds nothing here, whereas ChordSuffixList lower-cases its text before looking up
    // tokens.
    const struct { const char* token; ChordSuffix::Id id; } cases[] = {
        { "minor", ChordSuffix::min },  { "min", ChordSuffix::min },         { "m", ChordSuffix::min },
        { "m7", ChordSuffix::min7 },    { "min7", ChordSuffix::min7 },       { "halfdim", ChordSuffix::halfDim },
        { "6/9", ChordSuffix::sixNine }, { "add6/9", ChordSuffix::addSixNine }, { "sus2/4", ChordSuffix::sus2sus4 },
        { "#11", ChordSuffix::sharp11 }, { "b13", ChordSuffix::flat13 },     { "nc", ChordSuffix::noChord },
        { "/", ChordSuffix::slash },
        // Case matters and nothing is trimmed.
        { "Maj", ChordSuffix::none },    { "M7", ChordSuffix::none },         { " m", ChordSuffix::none },
        { "", ChordSuffix::none },       { "mi", ChordSuffix::none },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ChordSuffix::fromSibeliusString (c.token), c.id) << c.token;
}

TEST (ChordSuffix, WritesOneTokenPerSuffixThatReadsBack)
{
    EXPECT_EQ (ChordSuffix::toSibeliusString (ChordSuffix::min), "min");
    EXPECT_EQ (ChordSuffix::toSibeliusString (ChordSuffix::min7), "m7");
    EXPECT_EQ (ChordSuffix::toSibeliusString (ChordSuffix::addSixNine), "add6/9");
    EXPECT_EQ (ChordSuffix::toSibeliusString (ChordSuffix::none), "");
    // One past the last id gives empty text, as none does.
    EXPECT_EQ (ChordSuffix::toSibeliusString ((ChordSuffix::Id) 44), "");

    // The round trip holds from id to token and back. From a token it need not: "minor" reads as
    // min, which writes "min".
    for (int id = 1; id <= 43; ++id)
    {
        const auto token = ChordSuffix::toSibeliusString ((ChordSuffix::Id) id);
        EXPECT_TRUE (token.isNotEmpty()) << id;
        EXPECT_EQ (ChordSuffix::fromSibeliusString (token), id) << token;
    }
}

TEST (ChordSuffix, ListsTokensLongestFirstThenByCharacterCode)
{
    // Equal lengths sort by character code, so "#11" precedes "6/9" and "alt". Longest first lets
    // a reader meet "maj7" before "maj" and "m".
    const std::vector<juce::String> expected {
        "halfdim", "add6/9", "sus2/4", "add13", "dim11", "dim13", "maj11", "maj13", "minor", "omit3", "omit5",
        "add2", "add4", "add9", "dim7", "dim9", "maj7", "maj9", "min7", "sus2", "sus4", "sus9", "#11", "6/9",
        "alt", "aug", "b13", "dim", "maj", "min", "#4", "#5", "#9", "11", "13", "b5", "b6", "b9", "m7", "nc",
        "/", "5", "6", "7", "9", "m",
    };
    EXPECT_EQ (ChordSuffix::allSibeliusTokenStringsLongestFirst(), expected);
}
} // namespace
} // namespace tzq_chord_suffix_test
} // namespace
} // namespace tzq
