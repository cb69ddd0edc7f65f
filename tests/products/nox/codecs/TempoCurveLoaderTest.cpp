/*
 * Checks how parsed JSON becomes points in a score's tempo curve. The fixture gives every test a
 * fresh score of five equal bars, and those bar lengths decide where a mark's span ends. Loading a
 * whole curve sets the start level, filters and normalises the points and puts them in score
 * order. Restoring a mark instead adds points to an existing curve, after the nodes under the
 * mark's span have been cleared. Most results are compared as short texts, one for each point in
 * the core.
 */
#include "products/nox/codecs/TempoCurveLoader.h"

#include <gtest/gtest.h>

namespace nox::score::io
{
namespace
{
namespace tempo_curve_loader_test
{
namespace
{
juce::var json (const char* text)
{
    return juce::JSON::parse (juce::String::fromUTF8 (text));
}

class TempoCurveLoaderTest : public ::testing::Test
{
protected:
    Score score { juce::ValueTree (Score::SCORE) };

    void SetUp() override
    {
        // Five bars of 1024 put the end of the score at 5120, the figure behind the span results
        // below. Bar n begins at (n - 1) * 1024.
        for (int id = 1; id <= 5; ++id)
        {
            score.getOrCreateBar (id);
            score.setBarLength (id, 1024);
        }
    }

    // The curve and its core are created on first use, so this also works before anything has been
    // loaded.
    juce::ValueTree core() { return score.getOrCreateTempoCurve().getOrCreateCoreSt(); }

    std::vector<juce::String> describeCore()
    {
        std::vector<juce::String> texts;

        for (const auto& child : core())
        {
            const CurvePoint p (child);
            // A point reads as type@bar,position=value and reach shape. "N@1,0=100J", for example,
            // is an N point in bar 1 at position 0 with value 100 and shape J.
            texts.push_back (child[CurvePoint::type].toString() + "@" + p.getPoser().toString() + "="
                             + juce::String (p.getValue()) + child[CurvePoint::reachShape].toString());
        }

        return texts;
    }
};

TEST_F (TempoCurveLoaderTest, LoadsStartLevelAndPoints)
{
    // An empty points array is a valid curve: the start level is set and the call succeeds without
    // adding anything.
    EXPECT_TRUE (TempoCurveLoader::loadCurveObject (json (R"({"startLevel": 96, "points": []})"), score));
    EXPECT_EQ (score.getOrCreateTempoCurve().getStartLevel(), 96.0f);
    EXPECT_EQ (core().getNumChildren(), 0);

    // Of the twelve entries that follow the first two, those with type RW, LW, an empty type or no
    // type are dropped, as are the four that are not objects. The unknown type Q is kept as N. A
    // bar is taken from barNum first, and from barId when barNum is missing or null.
    const auto loaded = TempoCurveLoader::loadCurveObject (json (R"({"startLevel": 72.5, "points": [
        {"type": "N", "barNum": 2, "pos": 0, "val": 120, "reachShape": "R"},
        {"type": "N", "barNum": 1, "pos": 0, "val": 100, "reachShape": "J"},
        {"type": "P", "barNum": 3, "pos": 288, "val": 90.5},
        {"type": "RW", "barNum": 4, "pos": 0, "val": 10},
        {"type": "LW", "barNum": 4, "pos": 0, "val": 10},
        {"type": "", "barNum": 4, "pos": 0, "val": 10},
        {"barNum": 4, "pos": 0, "val": 10},
        "not an object", 42, null, [],
        {"type": "Q", "barNum": 4, "pos": 100, "val": 1500, "reachShape": "weird"},
        {"type": "N", "barId": 5, "pos": 0, "val": 80},
        {"type": "N", "barNum": null, "barId": 5, "pos": 512, "val": -5, "reachShape": "R"}
    ]})"), score);

    EXPECT_TRUE (loaded);
    EXPECT_EQ (score.getOrCreateTempoCurve().getStartLevel(), 72.5f);
    // The points come back ordered by place, though bar 2 was listed before bar 1. Values are
    // limited to 0 and 1200, so 1500 gives 1200 and -5 gives 0. Without a usable shape an N point
    // gets J, while the P point gets R.
    EXPECT_EQ (describeCore(), (std::vector<juce::String> {
                                   "N@1,0=100J", "N@2,0=120R", "P@3,288=90.5R", "N@4,100=1200J", "N@5,0=80J", "N@5,512=0R" }));
}

TEST_F (TempoCurveLoaderTest, MalformedCurveObjects)
{
    // A start level that differs from a new curve's makes it visible if a refused load resets it.
    score.getOrCreateTempoCurve().setStartLevel (60.0f);

    for (const auto* text : { "[1, 2]", "\"text\"", "12", "null" })
    {
        EXPECT_FALSE (TempoCurveLoader::loadCurveObject (json (text), score)) << text;
        EXPECT_EQ (score.getOrCreateTempoCurve().getStartLevel(), 60.0f) << "nothing changes for " << text;
    }

    // Here the input is an object, so the start level is taken before the points turn out not to
    // be an array. False therefore does not always mean that the curve is unchanged.
    EXPECT_FALSE (TempoCurveLoader::loadCurveObject (json (R"({"startLevel": 88, "points": {"type": "N"}})"), score));
    EXPECT_EQ (score.getOrCreateTempoCurve().getStartLevel(), 88.0f) << "the start level is taken anyway";

    // An empty object is refused for its missing points, yet the missing start level has already
    // been stored as 0.
    EXPECT_FALSE (TempoCurveLoader::loadCurveObject (json (R"({})"), score));
    EXPECT_EQ (score.getOrCreateTempoCurve().getStartLevel(), 0.0f);

    // A start level given as text is read as a number. The position and the span are each the
    // largest 32-bit integer, so their sum would not fit in one; neither that nor 1e300 may cost a
    // point.
    EXPECT_TRUE (TempoCurveLoader::loadCurveObject (json (R"({"startLevel": "101.5", "points": [
        {"type": "N", "barNum": 1e300, "pos": -1e300, "val": "abc"},
        {"type": "M", "barNum": 1, "pos": 2147483647, "spanDuration": 2147483647, "val": 60}
    ]})"), score));
    EXPECT_EQ (score.getOrCreateTempoCurve().getStartLevel(), 101.5f);
    EXPECT_EQ (core().getNumChildren(), 2) << "absurd numbers are read without harm";
}

TEST_F (TempoCurveLoaderTest, MarksGetTheirSpanEnd)
{
    const struct
    {
        const char* name;
        int bar, pos, span;
        // The expected end as "bar,position", or null when the point must have no span end. From
        // bar 3, position 512, a span of 2048 is exactly two bars, giving "5,512". From bar 4,
        // position 512, it reaches 3072 + 512 + 2048 = 5632, past 5120. Ending exactly at 5120
        // also gives none, as no bar starts there.
        const char* spanTo;
    } cases[] = {
        { "two bars on", 3, 512, 2048, "5,512" },
        { "past the last bar", 4, 512, 2048, nullptr },
        { "tempo text", 2, 100, 0, "2,100" },
        { "to the end of the score", 5, 0, 1024, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto object = std::make_unique<juce::DynamicObject>();
        object->setProperty ("type", "M");
        object->setProperty ("barNum", c.bar);
        object->setProperty ("pos", c.pos);
        object->setProperty ("val", 66);
        // The one case with a zero span uses motion type P, and its span end is its own place.
        object->setProperty ("motionType", c.span == 0 ? "P" : "S");
        object->setProperty ("spanDuration", c.span);
        object->setProperty ("label", "rit.");

        // The var takes shared ownership of the object by reference counting, so the unique_ptr
        // has to release it, or the object would be deleted twice.
        const auto point = TempoCurveLoader::curvePointFromVar (juce::var (object.release()), score);
        ASSERT_TRUE (point.has_value());
        EXPECT_EQ (point->tree[CurvePoint::type].toString(), "M");
        EXPECT_EQ (point->tree[CurvePoint::reachShape].toString(), "J");
        EXPECT_EQ (point->tree[CurvePoint::muted].toString(), "P") << "a mark without a muted state plays";
        EXPECT_EQ (point->tree[CurvePoint::label].toString(), "rit.");
        EXPECT_EQ (point->getSpanDuration(), c.span);
        EXPECT_FALSE (point->tree.getParent().isValid()) << "the point is in no curve yet";

        // With no span end the property has to be absent, not merely empty.
        if (c.spanTo == nullptr)
            EXPECT_FALSE (point->tree.hasProperty (CurvePoint::spanToPoser));
        else
            EXPECT_EQ (point->tree[CurvePoint::spanToPoser].toString(), c.spanTo);
    }
}

TEST_F (TempoCurveLoaderTest, TwoMarksAtOnePlaceMerge)
{
    // The first two marks are both playing and merge: the earlier label stays and the later value
    // 132 replaces 120. The muted mark at the same place is kept apart. Once JSON is decoded, the
    // first label still has a backslash before each single quote.
    ASSERT_TRUE (TempoCurveLoader::loadCurveObject (json (R"({"startLevel": 100, "points": [
        {"type": "M", "barNum": 2, "pos": 0, "val": 120, "motionType": "P", "spanDuration": 0, "label": "Allegro \\'vivo\\'", "muted": "P"},
        {"type": "M", "barNum": 2, "pos": 0, "val": 132, "motionType": "P", "spanDuration": 0, "label": "Vivace", "muted": "P"},
        {"type": "M", "barNum": 2, "pos": 0, "val": 50, "motionType": "P", "spanDuration": 0, "label": "Lento", "muted": "M"}
    ]})"), score));

    const auto points = score.getOrCreateTempoCurve().findPointsAtPoser ({ 2, 0 });
    ASSERT_EQ (points.size(), 2u) << "one playing and one muted mark";
    EXPECT_EQ (points[0].tree[CurvePoint::label].toString(), "Allegro 'vivo'") << "the script's backslashes before quotes are gone";
    EXPECT_EQ (points[0].getValue(), 132.0f);
    EXPECT_EQ (points[1].tree[CurvePoint::label].toString(), "Lento");
    EXPECT_TRUE (points[1].isMuted());
}

TEST_F (TempoCurveLoaderTest, RestoredMarkClearsTheNodesItCovers)
{
    ASSERT_TRUE (TempoCurveLoader::loadCurveObject (json (R"({"startLevel": 100, "points": [
        {"type": "N", "barNum": 1, "pos": 0, "val": 100, "reachShape": "J"},
        {"type": "N", "barNum": 2, "pos": 512, "val": 110, "reachShape": "R"},
        {"type": "N", "barNum": 3, "pos": 0, "val": 90, "reachShape": "R"},
        {"type": "N", "barNum": 4, "pos": 0, "val": 70, "reachShape": "J"},
        {"type": "N", "barNum": 5, "pos": 0, "val": 70, "reachShape": "J"}
    ]})"), score));

    // The mark starts at 1024 + 512 = 1536 and lasts 1536, so it ends at 3072, the start of bar 4.
    // The nodes at 2,512, 3,0 and 4,0 fall within that range; those in bars 1 and 5 stay. The P
    // points restored along with the mark must not be cleared.
    EXPECT_TRUE (TempoCurveLoader::loadRestoreMarkPoints (json (R"([
        {"type": "M", "barNum": 2, "pos": 512, "val": 100, "motionType": "S", "spanDuration": 1536, "label": "rit.", "muted": "P"},
        {"type": "P", "barNum": 2, "pos": 544, "val": 99},
        {"type": "P", "barNum": 2, "pos": 576, "val": 98}
    ])"), score));

    EXPECT_EQ (describeCore(), (std::vector<juce::String> {
                                   "N@1,0=100J", "M@2,512=100J", "P@2,544=99R", "P@2,576=98R", "N@5,0=70J" }))
        << "the nodes from the mark's start to its end (bar 4, position 0), both included, are gone";

    // The points are expected as a bare array, so an object that wraps them is refused.
    EXPECT_FALSE (TempoCurveLoader::loadRestoreMarkPoints (json (R"({"markCurve": []})"), score));
}

TEST_F (TempoCurveLoaderTest, RestoredTempoTextClearsOnlyItsOwnPlace)
{
    // The second node lies one position after the first, which shows that the cleared range is no
    // wider than the mark's own place.
    ASSERT_TRUE (TempoCurveLoader::loadCurveObject (json (R"({"startLevel": 100, "points": [
        {"type": "N", "barNum": 2, "pos": 0, "val": 110, "reachShape": "J"},
        {"type": "N", "barNum": 2, "pos": 1, "val": 111, "reachShape": "J"}
    ]})"), score));

    // With a span of 0 the mark starts and ends at 2,0, so only the node there goes. The mark
    // being muted does not prevent that.
    EXPECT_TRUE (TempoCurveLoader::loadRestoreMarkPoints (json (R"([
        {"type": "M", "barNum": 2, "pos": 0, "val": 80, "motionType": "P", "spanDuration": 0, "label": "Adagio", "muted": "M"}
    ])"), score));

    EXPECT_EQ (describeCore(), (std::vector<juce::String> { "M@2,0=80J", "N@2,1=111J" }));

    // A mark whose span runs out of the score has no span end, and so clears nothing.
    EXPECT_TRUE (TempoCurveLoader::loadRestoreMarkPoints (json (R"([
        {"type": "M", "barNum": 1, "pos": 0, "val": 80, "motionType": "S", "spanDuration": 99999, "label": "rit.", "muted": "P"}
    ])"), score));
    // The span 99999 runs far beyond 5120. Nothing is removed, so the new mark joins the two
    // points that were already there.
    EXPECT_EQ (core().getNumChildren(), 3);
}
} // namespace
} // namespace tempo_curve_loader_test
} // namespace
} // namespace nox::score::io
