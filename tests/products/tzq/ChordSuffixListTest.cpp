/*
 * Checks how the text after a chord's root is split into suffix ids, and how a list of suffixes is
 * written back as host tokens. The parser lower-cases the text, prefers a longer token to a
 * shorter one and skips a character that fits none. If nothing is recognised, the result is major.
 */
#include "products/tzq/ChordSuffixList.h"

#include <gtest/gtest.h>

namespace tzq
{
namespace
{
namespace chord_suffix_list_test
{
namespace
{
// Keeps order and duplicates, so the tests compare the exact sequence.
std::vector<int> idsOf (const ChordSuffixList& list)
{
    std::vector<int> ids;
    for (const auto& suffix : list.getSuffixes())
        ids.push_back (suffix.getId());
    return ids;
}

TEST (ChordSuffixList, ParsesTheTextAfterTheRoot)
{
    // In "m(maj7)", "m" gives 2, the bracket is skipped, "maj7" gives 7 and the closing bracket is
    // skipped.
    const struct { juce::String tail; std::vector<int> ids; } cases[] = {
        { "7/g", { 6, 43 } },           // the letter after "/" matches nothing and is skipped
        { "m7b5", { 8, 20 } },
        { "maj7", { 7 } },
        { "", { 1 } },
        { "   ", { 1 } },
        { "M7", { 8 } },                // lower-cased first, so this is minor, not major
        { "minor", { 2 } },             // one token, not "min" followed by junk
        { "sus2/4", { 38 } },
        { "add6/9", { 34 } },
        { "6/9", { 33 } },
        { "m(maj7)", { 2, 7 } },
        { " 7  #9 ", { 6, 25 } },
        { "halfdim", { 10 } },
        { "qqq", { 1 } },               // nothing recognised: major
        { juce::String::repeatedString ("q", 70), { 1 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (idsOf (ChordSuffixList::fromChordSymbolTail (c.tail)), c.ids) << c.tail;
}

TEST (ChordSuffixList, StopsReadingAfterSixtyFourSteps)
{
    // Sixty-three skipped characters leave one step for the seventh; sixty-four leave none.
    EXPECT_EQ (idsOf (ChordSuffixList::fromChordSymbolTail (juce::String::repeatedString ("q", 63) + "7")),
               std::vector<int> { 6 });
    EXPECT_EQ (idsOf (ChordSuffixList::fromChordSymbolTail (juce::String::repeatedString ("q", 64) + "7")),
               std::vector<int> { 1 });
}

TEST (ChordSuffixList, WritesCanonicalTokensJoinedByCommas)
{
    EXPECT_EQ (ChordSuffixList::fromChordSymbolTail ("m7b5").toString(), "m7,b5");
    EXPECT_EQ (ChordSuffixList::fromSibeliusStringList ({ "min7", "b5" }).toString(), "m7,b5");
    EXPECT_EQ (ChordSuffixList::fromSibeliusStringList ({ "minor", "minor" }).toString(), "min,min");
    EXPECT_EQ (ChordSuffixList::fromSibeliusStringList ({ "xyz" }).toString(), "");
    // Unlike the symbol parser, this reader keeps an unknown token's place as an empty text, and
    // an empty list stays empty instead of becoming major.
    EXPECT_EQ (ChordSuffixList::fromSibeliusStringList ({ "7", "xyz", "b9" }).toString(), "7,,b9");
    EXPECT_EQ (ChordSuffixList::fromSibeliusStringList ({}).toString(), "");

    // Suffixes are written in the order they were added.
    ChordSuffixList list;
    list.addSuffix (ChordSuffix::sus4);
    list.addSuffix (ChordSuffix::seven);
    EXPECT_EQ (list.toString(), "sus4,7");
}
} // namespace
} // namespace chord_suffix_list_test
} // namespace
} // namespace tzq
