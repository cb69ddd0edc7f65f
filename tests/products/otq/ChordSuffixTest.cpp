/*
 * Checks the table that pairs host chord suffix texts with the ids 1 to 42, and the lists built on
 * it. Id 0 stands for a text the table doesn't hold, and it keeps its place in a list instead of
 * being dropped. There are two ways in: comma-separated text is trimmed and lower-cased before the
 * lookup, while a host's string list is matched exactly as given.
 */
#include "products/otq/ChordSuffixList.h"

#include <gtest/gtest.h>

namespace
{
namespace otq_chord_suffix_test
{
namespace
{
using otq::ChordSuffix;
using otq::ChordSuffixList;

std::vector<ChordSuffix::Id> idsOf (const ChordSuffixList& list)
{
    std::vector<ChordSuffix::Id> ids;
    for (const auto& s : list.getSuffixes())
        ids.push_back (s.getId());
    return ids;
}

TEST (ChordSuffixTable, EveryHostTextHasItsOwnIdBothWays)
{
    const auto& map = ChordSuffix::getSibeliusMap();
    ASSERT_EQ (map.size(), 42u);

    // The round trip also proves the texts distinct: if two ids shared one, the reverse lookup
    // could return just one of them and the other would fail.
    for (ChordSuffix::Id id = 1; id <= 42; ++id)
    {
        const auto text = ChordSuffix::toSibeliusString (id);
        EXPECT_TRUE (text.isNotEmpty()) << id;
        EXPECT_EQ (ChordSuffix::fromSibeliusString (text), id) << text;
    }
}

TEST (ChordSuffixTable, ExactLookup)
{
    // This lookup neither trims nor folds case, so "Maj7" and "maj7 " both give 0. "m7" is no
    // entry either; a minor seventh is the two items "m" and "7".
    const struct { const char* text; ChordSuffix::Id id; } cases[] = {
        { "maj", 1 }, { "m", 2 }, { "7", 6 }, { "maj7", 7 }, { "halfdim", 9 }, { "13", 16 }, { "b5", 19 },
        { "6", 22 }, { "b9", 23 }, { "#11", 26 }, { "add2", 28 }, { "6/9", 32 }, { "add6/9", 33 },
        { "sus4", 35 }, { "sus2/4", 37 }, { "omit5", 39 }, { "alt", 40 }, { "nc", 41 }, { "/", 42 },
        { "Maj7", 0 }, { " sus4 ", 0 }, { "", 0 }, { "m7", 0 }, { "maj7 ", 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ChordSuffix::fromSibeliusString (c.text), c.id) << "'" << c.text << "'";
}

TEST (ChordSuffixTable, IdsOutsideTheTableHaveNoText)
{
    for (ChordSuffix::Id id : { 0, 43, -1, 1000 })
        EXPECT_EQ (ChordSuffix::toSibeliusString (id), "") << id;
}

TEST (ChordSuffixListText, ReadsItemsTrimmedAndLowerCased)
{
    // Lower-casing comes before the lookup, so "M" reads as "m", id 2, and not as "maj". A
    // trailing comma adds one more item, with id 0.
    const struct { const char* text; std::vector<ChordSuffix::Id> ids; } cases[] = {
        { "", {} },
        { ",", { 0, 0 } },
        { "maj7,,b9", { 7, 0, 23 } },
        { "Maj7", { 7 } },
        { " sus4 ", { 35 } },
        { "m,7", { 2, 6 } },
        { "maj7,", { 7, 0 } },
        { "M, ADD9 ,xyz", { 2, 30, 0 } },
        { "7,7", { 6, 6 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (idsOf (ChordSuffixList::fromString (c.text)), c.ids) << "'" << c.text << "'";
}

TEST (ChordSuffixListText, WritesHostTextsWithEmptyItemsForUnknowns)
{
    ChordSuffixList list;
    EXPECT_EQ (list.toString(), "");

    list.addSuffix (ChordSuffix (7));
    list.addSuffix (ChordSuffix (23));
    EXPECT_EQ (list.toString(), "maj7,b9");

    // The unknown suffix is written as an empty item, which leaves the trailing comma; reading
    // that back yields 0 again, so the list keeps its length.
    ChordSuffixList withUnknown;
    withUnknown.addSuffix (ChordSuffix (7));
    withUnknown.addSuffix (ChordSuffix (0));
    EXPECT_EQ (withUnknown.toString(), "maj7,");
    EXPECT_EQ (idsOf (ChordSuffixList::fromString (withUnknown.toString())), (std::vector<ChordSuffix::Id> { 7, 0 }));
}

TEST (ChordSuffixListText, HostListsKeepOrderDuplicatesAndUnknowns)
{
    // "Maj7" becomes 0 here, though fromString would read it as 7, and so it is written as the gap
    // between the two commas.
    const auto list = ChordSuffixList::fromSibeliusStringList ({ "m", "7", "Maj7", "b9", "7" });
    EXPECT_EQ (idsOf (list), (std::vector<ChordSuffix::Id> { 2, 6, 0, 23, 6 }));
    EXPECT_EQ (list.toString(), "m,7,,b9,7");
    EXPECT_TRUE (ChordSuffixList::fromSibeliusStringList ({}).getSuffixes().empty());
}
} // namespace
} // namespace otq_chord_suffix_test
} // namespace
