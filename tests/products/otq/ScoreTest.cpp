/*
 * Pins how a score converts between bar-and-position locations and running tick counts, and how a
 * staff hands out its bars, chords and notes. Tick counts add up bar lengths in list order,
 * starting at the first listed bar whatever its number. The tests build small scores in memory and
 * also cover empty lists, unsorted or negative bar numbers, and lengths large enough to overflow
 * an int.
 */
#include "products/otq/Score.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
namespace otq_score_test
{
namespace
{
using otq::Bar;
using otq::Poser;
using otq::Score;

// Bars are appended in the order given, neither sorted nor checked for duplicates, so a test can
// make list order differ from number order.
Score scoreWithBars (std::initializer_list<std::pair<int, int>> numberAndLength)
{
    Score score;
    for (const auto& [number, length] : numberAndLength)
    {
        Bar bar;
        bar.setBarNumber (number);
        bar.setLength (length);
        score.addBar (bar);
    }
    return score;
}

TEST (ScoreLocations, TicksFromTheStartOfTheList)
{
    // With these lengths the bars start at ticks 0, 1024 and 1792, and the list ends at 2816.
    const auto score = scoreWithBars ({ { 5, 1024 }, { 6, 768 }, { 7, 1024 } });

    const struct { int bar, pos, ticks; } cases[] = {
        { 5, 0, 0 }, { 5, 300, 300 }, { 6, 0, 1024 }, { 7, 10, 1802 },
        { 9, 5, 2821 },   // a bar the list lacks: after all bars
    };

    for (const auto& c : cases)
        EXPECT_EQ (score.locationToTicks (c.bar, c.pos), c.ticks) << c.bar << "," << c.pos;

    EXPECT_EQ (Score().locationToTicks (3, 77), 77) << "no bar list";
}

TEST (ScoreLocations, TicksBackToBarAndPosition)
{
    const auto score = scoreWithBars ({ { 5, 1024 }, { 6, 768 }, { 7, 1024 } });

    // A boundary tick belongs to the bar it opens: 1023 is the last tick of bar 5 and 1024 is
    // position 0 of bar 6. Past the end the last bar's start is still subtracted, so 9000 gives
    // 9000 - 1792 = 7208.
    const struct { int ticks; Poser location; } cases[] = {
        { 0, { 5, 0 } },       { 1023, { 5, 1023 } }, { 1024, { 6, 0 } }, { 1791, { 6, 767 } },
        { 1792, { 7, 0 } },    { 2815, { 7, 1023 } },
        { 2816, { 7, 1024 } }, { 9000, { 7, 7208 } },   // past the end: stays in the last bar
    };

    for (const auto& c : cases)
        EXPECT_EQ (score.ticksToLocation (c.ticks), c.location) << c.ticks;

    EXPECT_EQ (Score().ticksToLocation (500), Poser (1, 500)) << "no bars";
}

TEST (ScoreLocations, PastTheEndStaysInTheHighestNumberedBar)
{
    // Bar 3 is the highest number although it is listed first: the walk ends there.
    const auto score = scoreWithBars ({ { 3, 1024 }, { 1, 1024 } });
    // 1500 is beyond the 1024 ticks of bar 3, yet it does not move on to bar 1, the next in the
    // list.
    EXPECT_EQ (score.ticksToLocation (1500), Poser (3, 1500));

    // No positive bar number: the walk ends in the last bar listed instead of running out.
    const auto negative = scoreWithBars ({ { -2, 512 }, { -1, 512 } });
    EXPECT_EQ (negative.findLastBarNumber(), 0);
    // The first listed bar takes 512 ticks, which leaves 600 - 512 = 88 here and 5000 - 512 = 4488
    // below.
    EXPECT_EQ (negative.ticksToLocation (600), Poser (-1, 88));
    EXPECT_EQ (negative.ticksToLocation (5000), Poser (-1, 4488));
}

TEST (ScoreLocations, RealLocationCarriesPositionsIntoFollowingBars)
{
    auto score = scoreWithBars ({ { 1, 1024 }, { 2, 1024 }, { 3, 768 } });

    // Each bar passed takes its own length off the position: 5000 in bar 2 becomes 5000 - 1024 =
    // 3976 in bar 3.
    const struct { int bar, pos; Poser real; } cases[] = {
        { 1, 1024, { 2, 0 } },      // a full 4/4 bar on: the next bar's first beat
        { 1, 768, { 1, 768 } },
        { 2, 1280, { 3, 256 } },
        { 1, 2048, { 3, 0 } },
        { 3, 1024, { 3, 1024 } },   // the highest-numbered bar keeps the overflow
        { 2, 5000, { 3, 3976 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (score.getRealLocation (c.bar, c.pos), c.real) << c.bar << "," << c.pos;

    // Not const, because this lookup creates the missing bar list. The bar asked for is dropped in
    // favour of bar 1, while the position is kept.
    Score empty;
    EXPECT_EQ (empty.getRealLocation (4, 300), Poser (1, 300));
    EXPECT_TRUE (empty.findBarList().has_value()) << "the bar list is made on the way";
}

TEST (ScoreLocations, TicksDiffBetweenLocations)
{
    const auto score = scoreWithBars ({ { 7, 1024 }, { 8, 1024 }, { 9, 768 } });
    // The second location is subtracted from the first: 1024 - 768 = 256. Swapping them flips the
    // sign.
    EXPECT_EQ (score.ticksDiff ({ 8, 0 }, { 7, 768 }), 256);
    EXPECT_EQ (score.ticksDiff ({ 9, 512 }, { 7, 0 }), 2560);
    EXPECT_EQ (score.ticksDiff ({ 7, 0 }, { 8, 0 }), -1024);

    // Malformed lengths saturate instead of overflowing.
    const int big = std::numeric_limits<int>::max();
    auto huge = scoreWithBars ({ { 1, big }, { 2, big }, { 3, 1024 } });
    EXPECT_EQ (huge.locationToTicks (3, 0), big);
    EXPECT_EQ (huge.ticksDiff ({ 1, 0 }, { 3, 0 }), -big);
    EXPECT_EQ (huge.getRealLocation (3, big), Poser (3, big));
}

TEST (ScoreBars, LastBarNumberAndLookup)
{
    EXPECT_EQ (Score().findLastBarNumber(), 0);
    // Zero is the floor of the result, so it can mean no bars or no positive number.
    EXPECT_EQ (scoreWithBars ({ { -3, 1024 }, { -1, 1024 } }).findLastBarNumber(), 0);
    EXPECT_EQ (scoreWithBars ({ { 4, 1024 }, { 9, 1024 }, { 6, 1024 } }).findLastBarNumber(), 9);

    const auto score = scoreWithBars ({ { 4, 512 }, { 4, 768 } });
    ASSERT_TRUE (score.findBar (4).has_value());
    EXPECT_EQ (score.findBar (4)->getLength(), 512) << "the first of equal numbers";
    EXPECT_FALSE (score.findBar (5).has_value());
    EXPECT_FALSE (Score().findBar (1).has_value());
}

TEST (ScoreStaves, StaffBarsChordsAndNotes)
{
    otq::Staff staff;
    otq::StaffBar first, second;
    first.setBarNumber (1);
    second.setBarNumber (2);
    staff.addStaffBar (first);
    staff.addStaffBar (second);

    // The array and the loop both copy the staff bars, yet the chords turn up in the staff below:
    // copies of a staff bar refer to one and the same tree.
    const std::pair<otq::StaffBar, int> chordsAt[] { { first, 512 }, { first, 0 }, { second, 256 } };
    for (auto [bar, pos] : chordsAt)
    {
        otq::Chord chord;
        chord.tree.setProperty (otq::Chord::pos, pos, nullptr);
        bar.addChord (chord);
    }

    const auto chords = staff.getAllChords();
    ASSERT_EQ (chords.size(), 3u);
    EXPECT_EQ (chords[0].getPos(), 512) << "bars and chords in list order, unsorted";
    EXPECT_EQ (chords[2].getPos(), 256);

    // The note list does not exist until the first note is added.
    EXPECT_FALSE (first.getNoteList().isValid());
    first.addNote ({});
    first.addNote ({});
    EXPECT_EQ (first.getNoteList().getNumChildren(), 2);
    staff.clearNotes();
    EXPECT_EQ (first.getNoteList().getNumChildren(), 0);

    // A bar the staff lacks: a detached staff bar, so what is added to it goes nowhere.
    auto detached = staff.getOrCreateStaffBar (3);
    EXPECT_EQ (detached.getBarNumber(), 3);
    detached.addNote ({});
    EXPECT_FALSE (staff.findStaffBar (3).has_value());
    EXPECT_TRUE (staff.getOrCreateStaffBar (2).tree == second.tree);

    EXPECT_TRUE (otq::Staff().getAllChords().empty());
}
} // namespace
} // namespace otq_score_test
} // namespace
