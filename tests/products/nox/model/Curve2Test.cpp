/*
 * Checks how a curve of points stores, merges and finds them, and how a single point turns text
 * into its enumerated states. Test points are written as raw properties by makePoint and passed to
 * the curve through add, which leaves clamping, rounding and fallback to the curve. Points are
 * handles on shared tree data, so a point kept by a test shows what a later update did to it.
 * Checks read either the core tree's children or the short texts made by describe. Muted points
 * run through most of the tests: they may share a place with a playing point, but anchors and step
 * values pass over them.
 */
#include "products/nox/model/Curve2.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace curve2_test
{
namespace
{
// Plain values for one point, in an order that lets a test write { "N", 2, 0, 100 } and leave the
// last two at their defaults.
struct PointFields
{
    const char* type;
    int bar, pos;
    double val;
    // Null leaves the property off the tree altogether, which counts as playing; "P" says so
    // explicitly and "M" mutes.
    const char* muted = nullptr;
    const char* shape = "J";
};

// Writes the properties directly instead of through the normalising setters, so that values such
// as 1500 or the shape "weird" reach the curve as given.
CurvePoint makePoint (const PointFields& fields)
{
    CurvePoint point { juce::ValueTree (CurvePoint::CURVEPOINT) };
    point.tree.setProperty (CurvePoint::type, fields.type, nullptr);
    point.tree.setProperty (CurvePoint::barId, fields.bar, nullptr);
    point.tree.setProperty (CurvePoint::pos, fields.pos, nullptr);
    point.tree.setProperty (CurvePoint::val, fields.val, nullptr);
    point.tree.setProperty (CurvePoint::reachShape, fields.shape, nullptr);

    if (fields.muted != nullptr)
        point.tree.setProperty (CurvePoint::muted, fields.muted, nullptr);

    return point;
}

// Makes a poser that was given a place and then cleared. The place is chosen so that a lookup
// ignoring the clear flag would find something and fail the test.
Poser clearPoser (int bar, int pos)
{
    Poser p (bar, pos);
    p.clear();
    return p;
}

class Curve2Test : public ::testing::Test
{
protected:
    // The framework builds a new fixture for each test, so every test starts with an empty curve.
    Curve2 curve { juce::ValueTree (Curve2::CURVE) };

    // Returns the handle of the point made here. If the curve merged it into a point already at
    // that place, the handle is not the one the curve holds; keep the earlier handle to see the
    // update.
    CurvePoint add (const PointFields& fields)
    {
        auto point = makePoint (fields);
        curve.addOrUpdatePoint (point);
        return point;
    }

    // The points are the children of this tree, so its child count is the number of points.
    juce::ValueTree core() { return curve.getOrCreateCoreSt(); }

    // Gives texts such as "N@3,700", which compare type, place and order in one step and stay
    // readable in a failure message.
    std::vector<juce::String> describe (const std::vector<CurvePoint>& points)
    {
        std::vector<juce::String> texts;

        for (const auto& p : points)
            texts.push_back (p.tree[CurvePoint::type].toString() + "@" + p.getPoser().toString());

        return texts;
    }
};

TEST_F (Curve2Test, ClampsAndRoundsValues)
{
    const struct
    {
        double in;
        float stored;
    } cases[] = {
        { 1500.0, 1200.0f },
        { -3.0, 0.0f },
        { 120.125, 120.13f },
        { 99.994, 99.99f },
        { 60.0, 60.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.in);
        // With one shared curve the second case would merge into the point already at 1,0, and its
        // own handle would not show the stored value.
        Curve2 fresh { juce::ValueTree (Curve2::CURVE) };
        auto point = makePoint ({ "N", 1, 0, c.in });
        fresh.addOrUpdatePoint (point);
        EXPECT_EQ (point.getValue(), c.stored);
        // The float nearest to 120.13 differs from the double 120.13 in about the sixth decimal,
        // so the expected value is widened from float and not written as a double.
        EXPECT_EQ (static_cast<double> (point.tree[CurvePoint::val]), static_cast<double> (c.stored))
            << "kept as a double that holds the single-precision value";
    }

    // A point without any property still gets a value written when it is added: 0, not a missing
    // property.
    CurvePoint noValue { juce::ValueTree (CurvePoint::CURVEPOINT) };
    curve.addOrUpdatePoint (noValue);
    EXPECT_TRUE (noValue.tree.hasProperty (CurvePoint::val));
    EXPECT_EQ (noValue.getValue(), 0.0f);
}

// Adds points out of order and with mixed types; place alone decides the order, so the mark at 3,0
// stands between the nodes. Reading the children directly checks the stored order itself.
TEST_F (Curve2Test, KeepsPointsInPlaceOrder)
{
    add ({ "N", 4, 0, 100 });
    add ({ "N", 2, 0, 100 });
    add ({ "M", 3, 0, 100 });
    add ({ "N", 2, 512, 100 });
    EXPECT_EQ (describe (curve.findPointsAtPoser ({ 2, 512 })), (std::vector<juce::String> { "N@2,512" }));

    std::vector<juce::String> order;

    for (const auto& child : core())
        order.push_back (CurvePoint (child).getPoser().toString());

    EXPECT_EQ (order, (std::vector<juce::String> { "2,0", "2,512", "3,0", "4,0" }));
}

// Adding a playing point where a playing mark stands updates that mark. Value and shape are taken
// from the new point, while type, label, motion type and span stay, so a mark does not turn into a
// node.
TEST_F (Curve2Test, UpdateOfAMarkKeepsItsIdentity)
{
    auto mark = makePoint ({ "M", 3, 0, 120, "P" });
    mark.setLabel ("Allegro");
    mark.setSpanDuration (0);
    mark.tree.setProperty (CurvePoint::motionType, "P", nullptr);
    curve.addOrUpdatePoint (mark);
    add ({ "N", 1, 0, 80 });

    add ({ "N", 3, 0, 90, nullptr, "R" });

    // Three points were passed in, but the one at 3,0 was merged, leaving the mark and the node at
    // 1,0.
    EXPECT_EQ (core().getNumChildren(), 2);
    EXPECT_EQ (mark.getValue(), 90.0f);
    EXPECT_EQ (mark.tree[CurvePoint::reachShape].toString(), "R");
    EXPECT_EQ (mark.tree[CurvePoint::type].toString(), "M");
    EXPECT_EQ (mark.tree[CurvePoint::label].toString(), "Allegro");
    EXPECT_EQ (mark.tree[CurvePoint::motionType].toString(), "P");
    EXPECT_EQ (mark.getSpanDuration(), 0);

    add ({ "N", 3, 0, 70, nullptr, "weird" });
    EXPECT_EQ (mark.tree[CurvePoint::reachShape].toString(), "J") << "a shape outside the table is stored as J";
}

// Merging looks at the muted state as well as the place. The playing 90 is added beside the muted
// 120, and the second muted point then updates the muted one to 100.
TEST_F (Curve2Test, MutedAndPlayingPointsShareAPlaceButNotWithTheirOwnKind)
{
    auto muted = add ({ "M", 3, 0, 120, "M" });
    add ({ "N", 3, 0, 90 });
    EXPECT_EQ (core().getNumChildren(), 2) << "a playing point beside a muted one is added";
    EXPECT_EQ (muted.getValue(), 120.0f);

    add ({ "M", 3, 0, 100, "M" });
    EXPECT_EQ (core().getNumChildren(), 2);
    EXPECT_EQ (muted.getValue(), 100.0f);
}

TEST_F (Curve2Test, MergeRemovesSurplusPointsOfTheSameKind)
{
    // Three playing points at one place, as direct tree edits can leave them.
    auto c = core();

    for (const auto* label : { "first", "second", "third" })
    {
        auto p = makePoint ({ "M", 2, 0, 60 });
        p.setLabel (label);
        // Appending to the tree goes around addOrUpdatePoint, which would have merged these three
        // into one.
        c.appendChild (p.tree, nullptr);
    }

    auto muted = makePoint ({ "M", 2, 0, 50, "M" });
    c.appendChild (muted.tree, nullptr);

    add ({ "N", 2, 0, 75 });

    const auto atPlace = curve.findPointsAtPoser ({ 2, 0 });
    // Of four points two remain: the first playing one, now at 75, and the muted one. "second" and
    // "third" were removed by the update.
    ASSERT_EQ (atPlace.size(), 2u);
    EXPECT_EQ (atPlace[0].tree[CurvePoint::label].toString(), "first");
    EXPECT_EQ (atPlace[0].getValue(), 75.0f);
    EXPECT_TRUE (atPlace[1].isMuted());
    EXPECT_EQ (atPlace[1].getValue(), 50.0f) << "the muted point is left alone";
}

// Range searches return points of type N and pass over marks and probes, even one exactly on a
// bound. The exclusive form drops nodes on the bounds: from 2,0 to 4,0 leaves the node at 3,700. A
// clear bound at either end gives an empty result.
TEST_F (Curve2Test, FindsOnlyDrawnNodesInRanges)
{
    add ({ "N", 1, 0, 100 });
    add ({ "N", 2, 0, 100 });
    add ({ "M", 3, 0, 100 });
    add ({ "P", 3, 512, 100 });
    add ({ "N", 3, 700, 100 });
    add ({ "N", 4, 0, 100 });
    add ({ "N", 5, 0, 100 });

    const struct
    {
        const char* name;
        Poser from, to;
        std::vector<juce::String> incl, excl;
    } cases[] = {
        { "ends on nodes", { 2, 0 }, { 4, 0 }, { "N@2,0", "N@3,700", "N@4,0" }, { "N@3,700" } },
        { "marks and probes only", { 3, 0 }, { 3, 600 }, {}, {} },
        { "clear to", { 2, 0 }, clearPoser (4, 0), {}, {} },
        { "clear from", clearPoser (2, 0), { 4, 0 }, {}, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (describe (curve.findNodesIncl (c.from, c.to)), c.incl);
        EXPECT_EQ (describe (curve.findNodesExcl (c.from, c.to)), c.excl);
    }
}

// An anchor is the nearest playing point of whatever type, so nodes, marks and probes all serve
// here. From the mark at 3,0 the search passes the muted point at 2,0 and reaches the node at 1,0.
// Comparing trees checks that it is the same point, not an equal copy.
TEST_F (Curve2Test, AnchorsSkipMutedPoints)
{
    auto first = add ({ "N", 1, 0, 100 });
    auto muted = add ({ "M", 2, 0, 50, "M" });
    auto mark = add ({ "M", 3, 0, 120, "P" });
    auto last = add ({ "P", 4, 0, 110 });

    EXPECT_FALSE (curve.findAnchorBeforePoint (first).has_value());
    EXPECT_EQ (curve.findAnchorBeforePoint (mark)->tree, first.tree);
    EXPECT_EQ (curve.findAnchorAfterPoint (first)->tree, mark.tree);
    EXPECT_EQ (curve.findAnchorAfterPoint (mark)->tree, last.tree);
    EXPECT_FALSE (curve.findAnchorAfterPoint (last).has_value());
    // A muted point can still be asked for its neighbours; it is just not returned as one.
    EXPECT_EQ (curve.findAnchorBeforePoint (muted)->tree, first.tree);

    // This point was never added to the curve, so it has no neighbours in either direction.
    const CurvePoint stranger { juce::ValueTree (CurvePoint::CURVEPOINT) };
    EXPECT_FALSE (curve.findAnchorAfterPoint (stranger).has_value());
    EXPECT_FALSE (curve.findAnchorBeforePoint (stranger).has_value());

    EXPECT_FALSE (curve.findAnchorBeforePoser ({ 1, 0 }).has_value()) << "strictly before";
    EXPECT_EQ (curve.findAnchorBeforePoser ({ 3, 0 })->tree, first.tree);
    EXPECT_EQ (curve.findAnchorBeforePoser ({ 3, 1 })->tree, mark.tree);
    EXPECT_EQ (curve.findAnchorAfterPoser ({ 1, 0 })->tree, mark.tree);
    EXPECT_FALSE (curve.findAnchorAfterPoser ({ 4, 0 }).has_value()) << "strictly after";
    // Read as a place, 9,0 would have the point at 4,0 before it; the clear flag makes the answer
    // empty.
    EXPECT_FALSE (curve.findAnchorBeforePoser (clearPoser (9, 0)).has_value());
    EXPECT_FALSE (curve.findAnchorAfterPoser (clearPoser (0, 0)).has_value());
}

// The value steps and does not glide: at 3,900 it is still 100, although the next point, at 4,0,
// has the ramp shape and the value 120. The muted 50 at 3,0 is passed over. Before the first
// point, and for a clear poser, the start level of 96 applies.
TEST_F (Curve2Test, StepValueIsTheLastPlayingPointOrTheStartLevel)
{
    curve.setStartLevel (96.0f);
    add ({ "N", 2, 0, 100 });
    add ({ "M", 3, 0, 50, "M" });
    add ({ "N", 4, 0, 120, nullptr, "R" });

    const struct
    {
        Poser at;
        float value;
    } cases[] = {
        { { 1, 0 }, 96.0f },
        { { 2, 0 }, 100.0f },
        { { 3, 0 }, 100.0f },
        { { 3, 900 }, 100.0f },
        { { 4, 0 }, 120.0f },
        { { 9, 0 }, 120.0f },
        { clearPoser (9, 0), 96.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.at.toString());
        EXPECT_EQ (curve.getValueAtPoser (c.at), c.value);
    }
}

TEST_F (Curve2Test, RemoveAndClearKeepTheStartLevel)
{
    curve.setStartLevel (80.0f);
    auto a = add ({ "N", 1, 0, 100 });
    add ({ "N", 2, 0, 100 });

    curve.removePoint (a);
    EXPECT_EQ (core().getNumChildren(), 1);
    // The handle outlives the removal, and removing it a second time must not take the other
    // point.
    curve.removePoint (a);
    EXPECT_EQ (core().getNumChildren(), 1);

    curve.clear();
    EXPECT_EQ (core().getNumChildren(), 0);
    EXPECT_EQ (curve.getStartLevel(), 80.0f);
}

// Text outside a table falls back to a default instead of being kept, and matching is
// case-sensitive: "m" reads as a node and "r" is stored as J.
TEST (CurvePointTest, EnumerationTablesAndNormalisedSetters)
{
    EXPECT_EQ (CurvePoint::Type_toString (CurvePoint::Type::probe), "P");
    EXPECT_EQ (CurvePoint::Type_fromString ("M"), CurvePoint::Type::mark);
    EXPECT_EQ (CurvePoint::Type_fromString ("m"), CurvePoint::Type::node);
    EXPECT_EQ (CurvePoint::Type_toString (static_cast<CurvePoint::Type> (7)), "");
    EXPECT_EQ (CurvePoint::Muted_fromString ("M"), CurvePoint::Muted::muted);
    EXPECT_EQ (CurvePoint::ReachShape_fromString ("R"), ReachShape::ramp);
    EXPECT_EQ (CurvePoint::MotionType_fromString ("S"), CurvePoint::MotionType::span);
    EXPECT_EQ (CurvePoint::MotionType_toString (CurvePoint::MotionType::none), "");

    CurvePoint point { juce::ValueTree (CurvePoint::CURVEPOINT) };
    // Pairs each setter with the property it writes, so one loop covers the four setters.
    const struct
    {
        void (CurvePoint::*setter) (const juce::String&);
        const juce::Identifier& key;
        const char* given;
        const char* stored;
    } cases[] = {
        { &CurvePoint::setTypeFromString, CurvePoint::type, "P", "P" },
        { &CurvePoint::setTypeFromString, CurvePoint::type, "Q", "N" },
        { &CurvePoint::setMotionTypeFromString, CurvePoint::motionType, "S", "S" },
        { &CurvePoint::setMotionTypeFromString, CurvePoint::motionType, "X", "" },
        { &CurvePoint::setMutedFromString, CurvePoint::muted, "M", "M" },
        { &CurvePoint::setMutedFromString, CurvePoint::muted, "", "P" },
        { &CurvePoint::setReachShapeFromString, CurvePoint::reachShape, "R", "R" },
        { &CurvePoint::setReachShapeFromString, CurvePoint::reachShape, "r", "J" },
    };

    for (const auto& c : cases)
    {
        // The same point serves all rows. The type row "Q" follows "P", so finding N shows that
        // unknown text overwrites the earlier value and does not leave it in place.
        SCOPED_TRACE (c.given);
        (point.*c.setter) (c.given);
        EXPECT_EQ (point.tree[c.key].toString(), c.stored);
    }

    point.setSpanToPoser ({ 5, 512 });
    EXPECT_EQ (point.tree[CurvePoint::spanToPoser].toString(), "5,512");
    EXPECT_FALSE (CurvePoint (juce::ValueTree (CurvePoint::CURVEPOINT)).isMuted()) << "no muted state means it plays";
}
} // namespace
} // namespace curve2_test
} // namespace
} // namespace nox
