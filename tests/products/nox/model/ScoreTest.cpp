/*
 * Covers the score as the owner of bars, staves, tempo curve and regions, and above all the
 * conversions between global ticks and places given as bar and position. Bar lengths determine the
 * bar starts, and those drive the tick lookups and the tempo ramps. The final test compares the
 * indexed lookups with a plain walk over the same tree, including bars with odd lengths or
 * unsorted ids. Copies of a score share one tree, so lookups must notice changes made through
 * another handle or directly on the tree.
 */
#include "products/nox/model/Score.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/StaffBar.h"

#include <gtest/gtest.h>

#include <random>

namespace nox
{
namespace
{
namespace model_score_test
{
namespace
{
// Reduces a poser to a pair that gtest can compare and print, including the empty case. The clear
// flag is dropped.
std::optional<std::pair<int, int>> placeOf (const std::optional<Poser>& poser)
{
    if (! poser.has_value())
        return std::nullopt;

    return std::pair { poser->getBarId(), poser->getPos() };
}

using Place = std::optional<std::pair<int, int>>;

class ScoreTest : public ::testing::Test
{
protected:
    Score score { juce::ValueTree (Score::SCORE) };

    // Ids continue from the number of bars present, so this works while ids run from 1 without
    // gaps.
    void addBars (std::initializer_list<int> lengths)
    {
        int id = score.getBarList().getNumChildren() + 1;

        for (const auto length : lengths)
        {
            // The bar has to exist first, because setting the length of a missing bar does
            // nothing.
            score.getOrCreateBar (id);
            score.setBarLength (id++, length);
        }
    }

    int globalPosOf (int barId) { return Bar (score.getBar (barId)).getGlobalPos(); }

    // The returned point shares its tree with the one in the curve, so a test can mute it later
    // and see the tempo change.
    CurvePoint addTempoPoint (int bar, int pos, double value, const char* shape, bool muted = false)
    {
        CurvePoint point { juce::ValueTree (CurvePoint::CURVEPOINT) };
        point.setTypeFromString ("N");
        point.tree.setProperty (CurvePoint::barId, bar, nullptr);
        point.tree.setProperty (CurvePoint::pos, pos, nullptr);
        point.tree.setProperty (CurvePoint::val, value, nullptr);
        point.setReachShapeFromString (shape);

        if (muted)
            point.setMutedFromString ("M");

        score.getOrCreateTempoCurve().addOrUpdatePoint (point);
        return point;
    }
};

TEST_F (ScoreTest, BarsGetTheirStartsAndTotals)
{
    addBars ({ 1024, 768, 1024 });
    EXPECT_EQ (globalPosOf (1), 0);
    EXPECT_EQ (globalPosOf (2), 1024);
    EXPECT_EQ (globalPosOf (3), 1792);
    EXPECT_EQ (score.getTotalTicks(), 2816);
    // The total is the place just past the end: the last bar's id with that bar's full length as
    // position.
    EXPECT_EQ (score.getTotalPoser(), Poser (3, 1024));

    // Lengthening bar 2 from 768 to 1024 moves the start of bar 3 from 1792 to 2048 and leaves bar
    // 1 alone.
    score.setBarLength (2, 1024);
    EXPECT_EQ (globalPosOf (1), 0);
    EXPECT_EQ (globalPosOf (3), 2048);
    EXPECT_EQ (score.getTotalTicks(), 3072);

    score.setBarLength (9, 5);
    EXPECT_FALSE (score.getBar (9).isValid()) << "a missing bar is not created";
    EXPECT_EQ (score.getTotalTicks(), 3072);
}

TEST_F (ScoreTest, EmptyScoreHasNoPlaces)
{
    EXPECT_EQ (score.getTotalTicks(), 0);
    EXPECT_TRUE (score.getTotalPoser().isClear());
    EXPECT_FALSE (score.ticksToPoser (0).has_value());
    EXPECT_FALSE (score.findBarList().has_value()) << "queries create no bar list";

    // From here the bar list exists but is empty, which must give the same answers as having no
    // list.
    score.getBarList();
    EXPECT_FALSE (score.ticksToPoser (0).has_value());
    EXPECT_EQ (score.getTotalTicks(), 0);
    EXPECT_EQ (score.getTempoAtPoser ({ 1, 0 }), 0.0f);
}

TEST_F (ScoreTest, ConvertsBetweenTicksAndPosers)
{
    addBars ({ 1024, 768, 1024 });

    // Ticks beyond the end are counted on from the last bar and not refused: 5000 - 1792 = 3208 in
    // bar 3. Negative ticks have no place.
    const struct
    {
        int ticks;
        Place place;
    } toPoser[] = {
        { 0, std::pair { 1, 0 } },
        { 1023, std::pair { 1, 1023 } },
        { 1024, std::pair { 2, 0 } },
        { 1792, std::pair { 3, 0 } },
        { 2815, std::pair { 3, 1023 } },
        { 5000, std::pair { 3, 3208 } },
        { -1, std::nullopt },
    };

    for (const auto& c : toPoser)
    {
        SCOPED_TRACE (c.ticks);
        EXPECT_EQ (placeOf (score.ticksToPoser (c.ticks)), c.place);
    }

    EXPECT_EQ (score.poserToTicks (2, 100), 1124);
    // Positions before the bar's start are accepted: 1792 - 10 = 1782.
    EXPECT_EQ (score.poserToTicks (3, -10), 1782);
    // An unknown bar gives 0, which looks the same as the start of the score; callers that must
    // tell them apart need poserToTicksOp.
    EXPECT_EQ (score.poserToTicks (7, 100), 0);
    EXPECT_EQ (score.poserToTicksOp (2, 100), 1124);
    EXPECT_FALSE (score.poserToTicksOp (7, 100).has_value());
    // The second place is subtracted from the first: 1792 - 512 = 1280.
    EXPECT_EQ (score.ticksDiff ({ 3, 0 }, { 1, 512 }), 1280);
}

TEST_F (ScoreTest, RealPlacesWalkOverBarEnds)
{
    addBars ({ 1024, 768, 1024 });

    // Position 2000 in bar 1 loses 1024 and 768 and lands at 208 in bar 3. When the walk runs out
    // of bars, the remainder is reported: 3000 - 2816 = 184 past the end, or -1800 + 768 + 1024 =
    // -8 before the start. With an unknown bar the position comes back unchanged.
    const struct
    {
        int bar, pos;
        Place place;
        int leftOver;
    } cases[] = {
        { 2, -10, std::pair { 1, 1014 }, 1014 },
        { 2, 768, std::pair { 3, 0 }, 0 },
        { 1, 2000, std::pair { 3, 208 }, 208 },
        { 3, 1024, std::nullopt, 0 },
        { 1, -1, std::nullopt, -1 },
        { 3, -1800, std::nullopt, -8 },
        { 1, 3000, std::nullopt, 184 },
        { 9, 10, std::nullopt, 10 },
        { 9, -10, std::nullopt, -10 },
        { 3, 0, std::pair { 3, 0 }, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.bar) + "," + juce::String (c.pos));
        EXPECT_EQ (placeOf (score.getRealPoser (c.bar, c.pos)), c.place);
        // None of the cases expects this value, so a path that forgets to write the remainder
        // shows up.
        int leftOver = 12345;
        score.getRealBarAndPos (c.bar, c.pos, leftOver);
        EXPECT_EQ (leftOver, c.leftOver);
    }
}

TEST_F (ScoreTest, TempoFollowsRampsTowardsTheNextPoint)
{
    addBars ({ 1024, 1024, 1024 });
    score.getOrCreateTempoCurve().setStartLevel (120.0f);
    auto ramp = addTempoPoint (2, 0, 60, "R");

    // The ramp starts from the start level at the beginning of the score and reaches 60 at tick
    // 1024, so halfway, at 512, the tempo is 90. After the last point the level holds.
    const struct
    {
        Poser at;
        float tempo;
    } oneRamp[] = {
        { { 1, 0 }, 120.0f },
        { { 1, 512 }, 90.0f },
        { { 2, 0 }, 60.0f },
        { { 3, 500 }, 60.0f },
    };

    for (const auto& c : oneRamp)
    {
        SCOPED_TRACE (c.at.toString());
        EXPECT_FLOAT_EQ (score.getTempoAtPoser (c.at), c.tempo);
    }

    ramp.setMutedFromString ("M");

    for (const auto& at : { Poser (1, 0), Poser (1, 512), Poser (2, 0), Poser (3, 0) })
        EXPECT_FLOAT_EQ (score.getTempoAtPoser (at), 120.0f) << "a muted point is ignored, at " << at.toString();

    ramp.setMutedFromString ("P");
    // The new point becomes the start of the ramp: from 100 at tick 256 to 60 at 1024. At 512 a
    // third of the 768 ticks has passed, which gives about 86.67.
    addTempoPoint (1, 256, 100, "J");
    EXPECT_NEAR (score.getTempoAtPoser ({ 1, 512 }), 100.0f + (256.0f / 768.0f) * (60.0f - 100.0f), 1e-4);
    EXPECT_FLOAT_EQ (score.getTempoAtPoser ({ 1, 256 }), 100.0f);
    EXPECT_FLOAT_EQ (score.getTempoAtPoser ({ 1, 100 }), 120.0f) << "a jump does not ramp from before";
}

TEST_F (ScoreTest, TempoOnlyLooksAtTheFirstPointAfterThePlace)
{
    addBars ({ 1024, 1024, 1024 });
    score.getOrCreateTempoCurve().setStartLevel (120.0f);
    // This muted point is the first one after the queried place. Without it, the ramp from 120 to
    // 60 over 2048 ticks would give 105 at tick 512.
    addTempoPoint (2, 0, 80, "J", true);
    addTempoPoint (3, 0, 60, "R");

    EXPECT_FLOAT_EQ (score.getTempoAtPoser ({ 1, 512 }), 120.0f)
        << "a muted point between the place and the ramp stops the ramp";
}

TEST_F (ScoreTest, TempoRampTowardsAPointOutsideTheScoreStaysFinite)
{
    addBars ({ 1024, 1024 });
    score.getOrCreateTempoCurve().setStartLevel (120.0f);
    addTempoPoint (1, 512, 90, "J");
    // Bar 7 is not in the score, so the ramp has no end tick to aim for. The level of the point
    // before the queried place, 90, must hold.
    addTempoPoint (7, 0, 60, "R");

    const auto tempo = score.getTempoAtPoser ({ 2, 0 });
    EXPECT_TRUE (std::isfinite (tempo));
    EXPECT_FLOAT_EQ (tempo, 90.0f);
}

TEST_F (ScoreTest, ActiveRegionAndLastPoser)
{
    addBars ({ 1024, 1024, 1024, 1024, 768 });

    // The region runs from position 0 of the first bar to the full length of the last one. A
    // missing bar turns just its own side into 0,0.
    const struct
    {
        int first, last;
        const char* text;
    } cases[] = {
        { 3, 5, "3,0|5,768" },
        { -1, -1, "0,0|0,0" },
        { 9, 5, "0,0|5,768" },
        { 2, 9, "2,0|0,0" },
    };

    for (const auto& c : cases)
    {
        score.setActiveRegionBars (c.first, c.last);
        EXPECT_EQ (score.tree[Score::activeRegion].toString(), c.text);
    }

    EXPECT_TRUE (score.getLastPoser().isClear());
    score.setLastPoser ({ 5, 768 });
    EXPECT_EQ (score.tree[Score::lastPoser].toString(), "5,768");
    EXPECT_EQ (score.getLastPoser(), Poser (5, 768));
}

TEST_F (ScoreTest, StaffLabelNamesAtMostThreeStaves)
{
    EXPECT_EQ (score.getActiveRegionLabel(), "");

    // The trailing dots appear from three names on, so three and four staves give the same label.
    const struct
    {
        std::vector<const char*> names;
        const char* label;
    } cases[] = {
        { { "Flute" }, "Flute" },
        { { "Flute", "Oboe" }, "Flute, Oboe" },
        { { "Flute", "Oboe", "Horn" }, "Flute, Oboe, Horn, ..." },
        { { "Flute", "Oboe", "Horn", "Tuba" }, "Flute, Oboe, Horn, ..." },
    };

    for (const auto& c : cases)
    {
        // A new score for each case, because staves from earlier cases would otherwise add up in
        // the label.
        Score fresh { juce::ValueTree (Score::SCORE) };
        int id = 1;

        for (const auto* name : c.names)
            fresh.getOrCreateStaff (id++).setProperty (Staff::name, name, nullptr);

        EXPECT_EQ (fresh.getActiveRegionLabel(), c.label);
    }
}

TEST_F (ScoreTest, MeterTexts)
{
    // A beat is 1024 divided by the lower number, so 6/8 gives 128; a lower number of 0 gives 0
    // ticks instead of a division. Text without exactly two parts reads as 0/0, while "4/" still
    // keeps its 4.
    const struct
    {
        const char* text;
        const char* written;
        int beatTicks;
    } cases[] = {
        { "6/8", "6/8", 128 },
        { "4/4", "4/4", 256 },
        { "3/2", "3/2", 512 },
        { "4", "0/0", 0 },
        { "3/0", "3/0", 0 },
        { "4/", "4/0", 0 },
        { "", "0/0", 0 },
        { "1/2/3", "0/0", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto meter = Meter::fromString (c.text);
        EXPECT_EQ (meter.toString(), c.written);
        EXPECT_EQ (meter.getBeatTicks(), c.beatTicks);
    }

    Bar bar { juce::ValueTree (Bar::BAR) };
    EXPECT_EQ (bar.getMeter().toString(), "0/0");
    bar.setMeter (6, 8);
    EXPECT_EQ (bar.tree[Bar::meter].toString(), "6/8");
}

TEST_F (ScoreTest, BarsStaySortedById)
{
    for (const auto id : { 1, 2, 9 })
        score.getOrCreateBar (id);

    const auto existing = score.getBar (2);
    // ValueTree equality means the same underlying node, so this proves that no second bar 2 was
    // made.
    EXPECT_EQ (score.getOrCreateBar (2), existing);
    EXPECT_EQ (score.getBarList().getNumChildren(), 3);

    // Bar 7 has to go between 2 and 9 and bar 0 to the front, whatever the order of creation.
    // Walks over the list that stop early depend on this order.
    score.getOrCreateBar (7);
    score.getOrCreateBar (0);
    std::vector<int> ids;

    for (const auto& bar : score.getBarList())
        ids.push_back (Bar (bar).getId());

    EXPECT_EQ (ids, (std::vector<int> { 0, 1, 2, 7, 9 }));
    EXPECT_FALSE (score.getBar (7).hasProperty (Bar::length));
}

TEST_F (ScoreTest, StavesAndStaffBars)
{
    auto staff = score.getOrCreateStaff (2);
    EXPECT_EQ (static_cast<int> (staff[Staff::id]), 2);
    EXPECT_EQ (staff[Staff::color].toString(), "ffffff00");
    EXPECT_EQ (score.getOrCreateStaff (2), staff);
    EXPECT_FALSE (score.getStaff (5).isValid());

    addBars ({ 1024, 768 });
    // The staff bar takes its start, 1024, and its length, 768, from score bar 2.
    const StaffBar staffBar (score.getOrCreateStaffBar (2, 2));
    EXPECT_EQ (staffBar.getBarId(), 2);
    EXPECT_EQ (staffBar.getStaffId(), 2);
    EXPECT_EQ (staffBar.getGlobalPos(), 1024);
    EXPECT_EQ (static_cast<int> (staffBar.tree[StaffBar::length]), 768);

    // Neither staff 4 nor bar 6 exists yet, and the call creates both.
    const StaffBar fresh (score.getOrCreateStaffBar (4, 6));
    EXPECT_EQ (static_cast<int> (fresh.tree[StaffBar::length]), -1) << "a new bar has no length yet";
    EXPECT_TRUE (score.getBar (6).isValid());
    EXPECT_TRUE (score.getStaff (4).isValid());
}

TEST_F (ScoreTest, ClearKeepsWhatTheNextLoadOverwrites)
{
    addBars ({ 1024 });
    score.getOrCreateStaff (1);
    score.getOrCreateTempoCurve().setStartLevel (90.0f);
    addTempoPoint (1, 0, 100, "J");
    HitPoint hit { juce::ValueTree (HitPoint::HITPOINT) };
    score.getOrCreateHitPointList().addHitPoint (hit);
    score.getOrCreateSoundSet().loadFromName ("NotePerformer");
    score.getOrCreateScoreMetaData();
    score.setActiveRegionBars (1, 1);
    score.setLastPoser ({ 1, 1024 });

    // The lists of bars, staves, tempo points and hit points are emptied, while single values
    // stay: the start level, the sound set, the metadata and the stored places. The active region
    // may therefore name a bar that is gone.
    score.clear();

    EXPECT_EQ (score.getBarList().getNumChildren(), 0);
    EXPECT_EQ (score.getStaffList().getNumChildren(), 0);
    EXPECT_EQ (score.getOrCreateTempoCurve().getOrCreateCoreSt().getNumChildren(), 0);
    EXPECT_EQ (score.getOrCreateTempoCurve().getStartLevel(), 90.0f);
    EXPECT_EQ (score.getOrCreateHitPointList().tree.getNumChildren(), 0);
    EXPECT_TRUE (score.getOrCreateSoundSet().isNotePerformer());
    EXPECT_EQ (score.tree[Score::activeRegion].toString(), "1,0|1,1024");
    EXPECT_EQ (score.getLastPoser(), Poser (1, 1024));
    EXPECT_TRUE (score.tree.getChildWithName (ScoreMetaData::SCORE_META_DATA).isValid());
    EXPECT_FALSE (score.ticksToPoser (0).has_value()) << "lookups see the emptied bar list";
}

TEST_F (ScoreTest, CopiesShareTheTreeAndSeeEachOthersBars)
{
    // The tree is shared between the copies, but the title is a plain member that each handle has
    // for itself.
    Score copy = score;
    copy.title = "Other";
    addBars ({ 512, 512 });
    // The bars were added through the other handle after the copy was made, and the lookup still
    // finds them: 600 - 512 = 88 in bar 2.
    EXPECT_EQ (copy.ticksToPoser (600), Poser (2, 88));
    EXPECT_EQ (score.title, "");

    copy.tree = juce::ValueTree (Score::SCORE);
    EXPECT_FALSE (copy.ticksToPoser (600).has_value()) << "a handle pointed at another tree looks there";
    EXPECT_EQ (score.ticksToPoser (600), Poser (2, 88));
}

// The lookups answer from an index; whatever the bars hold, they must give what a plain walk
// over the tree gives. The walks below are that plain walk.
struct Walk
{
    // Held by reference, so the list must outlive the walk.
    const juce::ValueTree& list;

    std::optional<Poser> ticksToPoser (int t) const
    {
        std::optional<Poser> candidate;

        for (const auto& bar : list)
        {
            // The walk stops at the first bar that starts after t, even if a later one starts
            // earlier. With starts 0, 1024, 524 and t = 600, the answer is the first bar. Where
            // bars share a start, as after a zero-length bar, the last of them wins.
            if (Bar (bar).getGlobalPos() > t)
                break;

            candidate = Poser (Bar (bar).getId(), t - Bar (bar).getGlobalPos());
        }

        return candidate;
    }

    std::optional<Poser> realPoser (int id, int p) const
    {
        int index = -1;

        for (int i = 0; i < list.getNumChildren(); ++i)
            if (Bar (list.getChild (i)).getId() == id)
            {
                index = i;
                break;
            }

        if (index < 0)
            return std::nullopt;

        if (p >= 0)
        {
            for (int i = index; i < list.getNumChildren(); ++i)
            {
                const auto len = Bar (list.getChild (i)).getLength();

                // The comparison is strict, so a position equal to the length moves on to the
                // start of the next bar, and zero-length bars are passed over.
                if (p < len)
                    return Poser (Bar (list.getChild (i)).getId(), p);

                p -= len;
            }

            return std::nullopt;
        }

        // Starts at the bar before the given one, because a negative position counts back from the
        // given bar's start: -10 before a bar of 1024 gives 1014.
        for (int i = index - 1; i >= 0; --i)
        {
            p += Bar (list.getChild (i)).getLength();

            if (p >= 0)
                return Poser (Bar (list.getChild (i)).getId(), p);
        }

        return std::nullopt;
    }
};

TEST_F (ScoreTest, LookupsMatchAPlainWalkWhateverTheBarsHold)
{
    const struct
    {
        const char* name;
        std::vector<int> lengths; // -2 leaves the length missing
        bool shuffleIds;
    } layouts[] = {
        { "regular", { 1024, 768, 1024, 1536, 512, 1024 }, false },
        { "zero-length bar", { 1024, 0, 0, 768, 1024 }, false },
        { "missing lengths", { 1024, -2, 768, -2, 1024 }, false },
        { "negative length", { 1024, -500, 768, 1024 }, false },
        { "ids out of order", { 1024, 768, 1024, 512 }, true },
    };

    // The fixed seed makes a failing run repeatable with the same standard library.
    std::mt19937 random (3);

    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (layout.name);
        Score s { juce::ValueTree (Score::SCORE) };
        int id = 1;

        for (const auto length : layout.lengths)
        {
            s.getOrCreateBar (id);

            if (length != -2)
                s.setBarLength (id, length);

            ++id;
        }

        auto list = s.getBarList();

        if (layout.shuffleIds)
        {
            // Direct edits that break the id order the score keeps.
            list.getChild (1).setProperty (Bar::id, 30, nullptr);
            // The ids now read 1, 30, 20, 4, so a search that relies on ascending ids would miss
            // bars. The list shares its nodes with the score, so the score's lookups must cope
            // with the edit.
            list.getChild (2).setProperty (Bar::id, 20, nullptr);
        }

        const Walk walk { list };
        // The ranges reach beyond both ends of the layouts; the regular one is 5888 ticks long.
        std::uniform_int_distribution<int> ticks (-300, 7000), pos (-4000, 7000);

        for (int i = 0; i < 400; ++i)
        {
            const auto t = ticks (random);
            ASSERT_EQ (placeOf (s.ticksToPoser (t)), placeOf (walk.ticksToPoser (t))) << "ticks " << t;

            // Taking the index modulo the bar count gives every bar of the layout its turn as the
            // starting point.
            const auto bar = Bar (list.getChild (i % list.getNumChildren())).getId();
            const auto p = pos (random);
            ASSERT_EQ (placeOf (s.getRealPoser (bar, p)), placeOf (walk.realPoser (bar, p))) << bar << "," << p;
        }
    }
}
} // namespace
} // namespace model_score_test
} // namespace
} // namespace nox
