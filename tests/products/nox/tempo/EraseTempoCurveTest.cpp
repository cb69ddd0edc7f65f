// Erasing drawn tempo nodes and restoring a tempo mark: the local curve at once, the argument
// sent, and the restored mark's reply.
#include "products/nox/core/ReplyAppliers.h"
#include "products/nox/tempo/EraseTempoCurve.h"
#include "products/nox/tempo/RestoreMark.h"

#include "support/FakeNoxara.h"
#include "support/JsonMatch.h"
#include "support/ScoreBuilder.h"
#include "support/TempoCurveBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace nox::actions
{
namespace
{
namespace erase_tempo_curve_test
{
using quill::test::jsonMatches;
using quill::test::TempoCurveBuilder;

// Eight 4/4 bars, no points yet, no play line.
struct Erasing
{
    // Without a play line set here, the requests are expected to carry the place -1:-1.
    Erasing() { quill::test::ScoreBuilder (noxara.score).bars (8, 4, 4); }

    // Reads the first request by default; at() throws if there is none at that index, so the tests
    // check what was sent first.
    juce::var sentArg (size_t index = 0) const { return juce::JSON::parse (noxara.sender.requests.at (index).argJson); }

    // Declared before points, which is initialised from its score.
    quill::test::FakeNoxara noxara;
    TempoCurveBuilder points { noxara.score };
};

// One erasing gesture: the curve it starts from, the places it reaches, and what must be left,
// erased and sent.
struct Case
{
    const char* what;
    std::function<void (TempoCurveBuilder&)> curve;
    std::vector<Poser> limits; // the places the gesture reaches, in order
    // The full description of the remaining curve; an empty list means that no point of any kind
    // may be left.
    std::vector<const char*> left;
    std::vector<const char*> erased; // in the order sent
    const char* from;                // null: nothing sent
    // Carries the reachShape of the point it names, which from does not.
    const char* to;
};

// An end of the cleared stretch is exclusive when a playing point remains beyond it, and names
// that point. With none there, the end is inclusive and names the outermost erased node instead.
// With nodes at 2:0, 3:0 and 4:0 and a zone from 2:0 to 3:0, nothing is left before the zone, so
// from is 2:0 inclusive, while to is 4:0 exclusive.
const Case cases[] = {
    { "only marks and plotted points: nothing erased, nothing sent",
      [] (TempoCurveBuilder& b) { b.mark (3, 0, 80.0f, Poser (4, 0), "rit."); b.probe (3, 512, 78.0f); },
      { Poser (2, 0), Poser (5, 0) },
      { "M 3:0 80 J", "P 3:512 78 R" }, {}, nullptr, nullptr },
    { "only nodes: both ends inclusive, at the first and last erased node",
      [] (TempoCurveBuilder& b) { b.node (3, 0, 100.0f); b.node (3, 512, 120.0f, ReachShape::ramp); },
      { Poser (2, 0), Poser (5, 0) },
      {}, { "N 3:0 100 J", "N 3:512 120 R" },
      R"({"barId": 3, "pos": 0, "val": 100, "boundary": "inclusive"})",
      R"({"barId": 3, "pos": 512, "val": 120, "reachShape": "R", "boundary": "inclusive"})" },
    { "the zone's own ends are included",
      [] (TempoCurveBuilder& b) { b.node (2, 0, 90.0f); b.node (3, 0, 100.0f); b.node (4, 0, 110.0f); },
      { Poser (2, 0), Poser (3, 0) },
      { "N 4:0 110 J" }, { "N 2:0 90 J", "N 3:0 100 J" },
      R"({"barId": 2, "pos": 0, "val": 90, "boundary": "inclusive"})",
      R"({"barId": 4, "pos": 0, "val": 110, "reachShape": "J", "boundary": "exclusive"})" },
    { "nodes between remaining nodes: exclusive ends at those nodes, the right one with its shape",
      [] (TempoCurveBuilder& b)
      {
          // The zone runs from 2:512 to 4:0, so this node is just outside it and becomes the
          // exclusive left end.
          b.node (2, 0, 90.0f);
          b.node (3, 0, 100.0f);
          b.node (3, 512, 120.0f);
          b.node (5, 0, 110.0f, ReachShape::ramp);
      },
      { Poser (2, 512), Poser (4, 0) },
      { "N 2:0 90 J", "N 5:0 110 R" }, { "N 3:0 100 J", "N 3:512 120 J" },
      R"({"barId": 2, "pos": 0, "val": 90, "boundary": "exclusive"})",
      R"({"barId": 5, "pos": 0, "val": 110, "reachShape": "R", "boundary": "exclusive"})" },
    { "right, then back left past the start: everything between, sent sorted",
      [] (TempoCurveBuilder& b)
      {
          // The limits 3:256, 4:256, 3:600 and 2:256 add up to a zone from 2:256 to 4:256. The
          // third lies inside what was already covered and changes nothing; the last extends the
          // zone to the left of where the gesture began.
          b.node (1, 0, 100.0f);
          b.node (2, 512, 90.0f);
          b.node (3, 0, 95.0f);
          b.node (3, 512, 105.0f);
          b.node (4, 0, 115.0f);
          b.node (6, 0, 120.0f);
      },
      { Poser (3, 256), Poser (4, 256), Poser (3, 600), Poser (2, 256) },
      { "N 1:0 100 J", "N 6:0 120 J" }, { "N 2:512 90 J", "N 3:0 95 J", "N 3:512 105 J", "N 4:0 115 J" },
      R"({"barId": 1, "pos": 0, "val": 100, "boundary": "exclusive"})",
      R"({"barId": 6, "pos": 0, "val": 120, "reachShape": "J", "boundary": "exclusive"})" },
    { "a muted mark is no anchor: the next playing point before is",
      [] (TempoCurveBuilder& b)
      {
          b.node (1, 0, 100.0f);
          // Nearer to the erased node than 1:0, yet passed over because it does not play.
          b.mark (3, 0, 80.0f, Poser (3, 0), "Lento", true);
          b.node (3, 256, 120.0f);
      },
      { Poser (3, 128), Poser (3, 384) },
      { "N 1:0 100 J", "M 3:0 80 J muted" }, { "N 3:256 120 J" },
      R"({"barId": 1, "pos": 0, "val": 100, "boundary": "exclusive"})",
      R"({"barId": 3, "pos": 256, "val": 120, "reachShape": "J", "boundary": "inclusive"})" },
    { "a muted mark is no anchor: without another point the end is inclusive",
      [] (TempoCurveBuilder& b)
      {
          // The only other point is muted, so neither side has an anchor, and both ends name the
          // erased node itself.
          b.mark (3, 0, 80.0f, Poser (3, 0), "Lento", true);
          // The zone is the single place 3:256, which is enough to erase a node standing exactly
          // on it. The value must go out as 97.35, not rounded.
          b.node (3, 256, 97.35f);
      },
      { Poser (3, 256) },
      { "M 3:0 80 J muted" }, { "N 3:256 97.35 J" },
      R"({"barId": 3, "pos": 256, "val": 97.35, "boundary": "inclusive"})",
      R"({"barId": 3, "pos": 256, "val": 97.35, "reachShape": "J", "boundary": "inclusive"})" },
    { "places outside the bars erase nothing",
      [] (TempoCurveBuilder& b) { b.node (3, 0, 100.0f); },
      { Poser (99, 0) },
      { "N 3:0 100 J" }, {}, nullptr, nullptr },
};

// Replays each row's places as one gesture, and checks the local curve before the commit and the
// sent argument after it.
TEST (EraseTempoCurveTest, AGestureErasesTheNodesItReachesAndSendsTheClearedStretch)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Erasing erasing;
        c.curve (erasing.points);

        // Takes the curve itself, so it works on the same points that the builder describes below.
        EraseTempoCurve request (erasing.points.curve, erasing.noxara);
        request.begin();
        // Places are first resolved against the score's bars, and one that gives no real place is
        // skipped. A gesture may therefore reach commit without having had a zone at all.
        for (const auto& limit : c.limits)
            if (const auto real = erasing.noxara.score.getRealPoser (limit.getBarId(), limit.getPos()))
                request.eraseZoneByExpandingLimit (*real);

        EXPECT_EQ (erasing.points.describe(), juce::StringArray (c.left.data(), static_cast<int> (c.left.size())));
        request.commit (erasing.noxara.sender);
        // commit closes the request even when there was nothing to send.
        EXPECT_FALSE (request.isOpen());

        // Erasing nothing sends no request at all, so there is no argument to look at and the row
        // ends here.
        if (c.from == nullptr)
        {
            EXPECT_TRUE (erasing.noxara.sender.requests.empty());
            continue;
        }

        // The erased nodes can still be read after the commit; it is the next begin that clears
        // them.
        juce::StringArray erased;
        for (const auto& node : request.getErasedNodes())
            erased.add (TempoCurveBuilder::describe (node));
        EXPECT_EQ (erased, juce::StringArray (c.erased.data(), static_cast<int> (c.erased.size())));

        ASSERT_EQ (erasing.noxara.sender.methods(), juce::StringArray ("eraseTempoCurve"));
        const auto arg = erasing.sentArg();
        EXPECT_TRUE (jsonMatches (arg["playLinePoser"], R"({"barId": -1, "pos": -1})"));
        EXPECT_TRUE (jsonMatches (arg["from"], c.from));
        EXPECT_TRUE (jsonMatches (arg["to"], c.to));
    }
}

// The zone is the smallest stretch that holds all places reached since begin, so moving back
// inside it must not shrink it.
TEST (EraseTempoCurveTest, TheZoneOnlyGrowsAndBeginStartsAfresh)
{
    Erasing erasing;
    erasing.points.node (3, 0, 100.0f);
    EraseTempoCurve request (erasing.points.curve, erasing.noxara);

    request.commit (erasing.noxara.sender);
    EXPECT_TRUE (erasing.noxara.sender.requests.empty()) << "a closed request sends nothing";

    request.begin();
    // The first place alone makes a zone of one point, 4:0, which does not touch the node at 3:0.
    request.eraseZoneByExpandingLimit (Poser (4, 0));
    // The zone now runs from 2:0 to 4:0 and passes over the node, although neither place is on it.
    request.eraseZoneByExpandingLimit (Poser (2, 0));
    request.eraseZoneByExpandingLimit (Poser (3, 512));
    EXPECT_EQ (request.getZoneFirst(), Poser (2, 0));
    EXPECT_EQ (request.getZoneLast(), Poser (4, 0));
    request.commit (erasing.noxara.sender);
    ASSERT_EQ (erasing.noxara.sender.requests.size(), 1u);

    request.begin();
    // Had the old zone survived, the first place of the next gesture would erase everything
    // between the two.
    EXPECT_TRUE (request.getZoneFirst().isClear());
    EXPECT_TRUE (request.getErasedNodes().empty());
}

// The restore request over a muted mark, and its reply given in the three forms the host may use.
struct Restoring : Erasing
{
    Restoring()
    {
        // The mark's span runs from 5:0 to 7:0. The nodes at 5:512 and 6:0 lie inside it and have
        // to give way to the reply; this one and the one at 7:512 lie outside and have to stay.
        points.node (1, 0, 100.0f);
        mark = points.mark (5, 0, 80.0f, Poser (7, 0), "rit.", true);
        points.node (5, 512, 90.0f);
        points.node (6, 0, 95.0f);
        points.node (7, 512, 110.0f);
        noxara.transport.setPlayLinePoser ({ 2, 128 });
    }

    // Starts on an invalid tree, because the mark can only be added in the constructor's body,
    // after the members exist.
    CurvePoint mark { juce::ValueTree() };
};

// restoreMark changes the local mark at once, while commit only tells the host.
TEST (RestoreMarkTest, TheMarkPlaysAtOnceAndTheRequestNamesIt)
{
    Restoring restoring;
    RestoreMark request (restoring.noxara);

    request.commit (restoring.noxara.sender);
    // Being open is not enough: without a mark there is nothing to name, so the commit stays
    // silent.
    request.begin();
    request.commit (restoring.noxara.sender);
    EXPECT_TRUE (restoring.noxara.sender.requests.empty()) << "closed, or open without a mark: nothing";

    request.begin();
    request.restoreMark (restoring.mark);
    // Checked before the commit. The handle held by the test refers to the same underlying tree,
    // so the change made by the request is visible through it.
    EXPECT_FALSE (restoring.mark.isMuted());
    request.commit (restoring.noxara.sender);
    EXPECT_FALSE (request.isOpen());

    ASSERT_EQ (restoring.noxara.sender.methods(), juce::StringArray ("restoreMark"));
    // Matches the whole argument: the mark is identified by its bar and tick alone.
    EXPECT_TRUE (jsonMatches (restoring.sentArg(), R"({"playLinePoser": {"barId": 2, "pos": 128}, "mark": {"barId": 5, "pos": 0}})"));
}

// Sends one and the same answer in three forms and requires the same curve from each.
TEST (RestoreMarkTest, TheReplyReplacesTheMarksRegionWhateverItsForm)
{
    // The span of 2048 ticks is two bars of 1,024, so the region to replace runs from 5:0 to 7:0.
    const char* const markCurve = R"([
        {"type": "M", "barNum": 5, "pos": 0, "val": 80, "motionType": "S", "spanDuration": 2048, "label": "rit.", "muted": "P"},
        {"type": "P", "barNum": 5, "pos": 512, "val": 78},
        {"type": "P", "barNum": 6, "pos": 0, "val": 76}])";
    const auto object = juce::String (R"({"markCurve": )") + markCurve + R"(, "hitPointList": []})";

    // In turn a parsed object, the same object as unparsed text, and the bare list of points
    // without the object around it.
    const juce::var replies[] { juce::JSON::parse (object), juce::var (object), juce::JSON::parse (juce::String (markCurve)) };
    // Holds the curve left by the first form, which the later ones are compared with.
    juce::StringArray first;

    for (const auto& reply : replies)
    {
        SCOPED_TRACE (juce::JSON::toString (reply, true));
        Restoring restoring;
        RestoreMark request (restoring.noxara);
        // The callback refers to restoring, so the reply has to be given while this round's
        // objects are still alive, as it is below.
        request.setOnResponse ([&restoring] (juce::var r) { applyRestoreMarkReply (r, restoring.noxara); });
        request.begin();
        request.restoreMark (restoring.mark);
        request.commit (restoring.noxara.sender);
        ASSERT_TRUE (restoring.noxara.sender.reply (0, reply));

        const auto curve = restoring.points.describe();
        EXPECT_FALSE (curve.contains ("N 5:512 90 J")) << "the drawn nodes of the mark's span are gone";
        EXPECT_FALSE (curve.contains ("N 6:0 95 J"));
        EXPECT_TRUE (curve.contains ("N 1:0 100 J"));
        EXPECT_TRUE (curve.contains ("N 7:512 110 J")) << "nodes past the span stay";
        EXPECT_TRUE (curve.contains ("P 6:0 76 R"));
        // Applying the reply asks for the play line to be updated, and does so once.
        EXPECT_EQ (restoring.noxara.playLineUpdateRequests, 1);

        if (first.isEmpty())
            first = curve;
        EXPECT_EQ (curve, first);
    }
}
} // namespace erase_tempo_curve_test
} // namespace
} // namespace nox::actions
