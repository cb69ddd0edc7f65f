/*
 * Pins down a place in a score, given as bar id and position with a clear flag, and a region made
 * of two such places. Text goes in through fromString and out through toString, and malformed text
 * turns into a clear place instead of an error. The ordering tests then show that a clear place
 * stands outside the order altogether.
 */
#include "products/nox/model/Poser.h"
#include "products/nox/model/Region.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace poser_test
{
namespace
{
struct PoserTextCase
{
    const char* text;
    bool clear;
    int barId;
    int pos;
    const char* written;
};

TEST (PoserTest, ParsesTextAndWritesItBack)
{
    // The text needs exactly two comma-separated parts; otherwise the result is clear, with -1 for
    // both numbers, and is written as empty text. Within two parts the leading number counts and
    // anything else reads as 0, so "a,b" is a real place 0,0 and "40x" gives 40.
    const PoserTextCase cases[] = {
        { "12,256", false, 12, 256, "12,256" },
        { "12", true, -1, -1, "" },
        { "1,2,3", true, -1, -1, "" },
        { "", true, -1, -1, "" },
        { "a,b", false, 0, 0, "0,0" },
        { "5,", false, 5, 0, "5,0" },
        { " -3, 40x", false, -3, 40, "-3,40" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto poser = Poser::fromString (c.text);
        EXPECT_EQ (poser.isClear(), c.clear);
        EXPECT_EQ (poser.getBarId(), c.barId);
        EXPECT_EQ (poser.getPos(), c.pos);
        EXPECT_EQ (poser.toString(), c.written);
    }
}

TEST (PoserTest, DefaultAndSetAndClear)
{
    Poser poser;
    EXPECT_FALSE (poser.isClear());
    EXPECT_EQ (poser.toString(), "0,0");

    poser.set (4, 12);
    poser.clear();
    EXPECT_TRUE (poser.isClear());
    EXPECT_EQ (poser.getBarId(), 4) << "clearing keeps the place";
    EXPECT_EQ (poser.getPos(), 12);

    // Setting a place also lifts the clear flag, so a cleared poser can be used again.
    poser.set (7, 1);
    EXPECT_FALSE (poser.isClear());
    EXPECT_EQ (poser.toString(), "7,1");
}

TEST (PoserTest, OrdersByBarThenPositionAndNeverOrdersAClearPoser)
{
    const Poser a (3, 900), b (4, 0);
    EXPECT_TRUE (a < b) << "bars compare before positions, whatever their lengths";
    EXPECT_TRUE (b > a);
    EXPECT_TRUE (a <= Poser (3, 900));
    EXPECT_TRUE (Poser (3, 1) < Poser (3, 2));

    // This one has the same numbers as a, so only the flag can make the comparisons false. Even
    // clear <= clear is false, which means <= cannot be written as "not greater". Clear posers
    // must be kept out of sorted ranges, since they break the ordering that sorting needs.
    auto clear = Poser (3, 900);
    clear.clear();

    for (const auto& other : { a, b, clear })
    {
        EXPECT_FALSE (clear < other);
        EXPECT_FALSE (clear > other);
        EXPECT_FALSE (clear <= other);
        EXPECT_FALSE (clear >= other);
        EXPECT_FALSE (other < clear);
        EXPECT_FALSE (other >= clear);
    }

    EXPECT_NE (clear, a) << "the clear flag is part of equality";
    EXPECT_EQ (clear, clear);

    auto elsewhere = Poser (1, 1);
    elsewhere.clear();
    EXPECT_NE (clear, elsewhere) << "two clear posers are equal only at the same place";
}

TEST (RegionTest, ParsesAndWritesItsTwoPosers)
{
    EXPECT_EQ (Region().toString(), "0,0|0,0");

    const auto full = Region::fromString ("3,0|5,1024");
    EXPECT_EQ (full.start, Poser (3, 0));
    EXPECT_EQ (full.end, Poser (5, 1024));
    EXPECT_EQ (full.toString(), "3,0|5,1024");

    // Without a "|" the end is read as clear, not as 0,0 like in a default region, and it is
    // written as nothing after the bar.
    const auto half = Region::fromString ("7,0");
    EXPECT_EQ (half.start, Poser (7, 0));
    EXPECT_TRUE (half.end.isClear());
    EXPECT_EQ (half.toString(), "7,0|");

    const auto none = Region::fromString ("");
    EXPECT_TRUE (none.start.isClear());
    EXPECT_TRUE (none.end.isClear());
}
} // namespace
} // namespace poser_test
} // namespace
} // namespace nox
