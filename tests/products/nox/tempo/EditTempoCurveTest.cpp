/*
 * Checks how a drawing gesture becomes a changed local tempo curve and one message to the host.
 * The main test runs a table: each row gets a fresh score and tray settings, replays its samples
 * between begin and commit, compares the curve before the commit, and then compares the JSON that
 * was sent. Two further tests cover what lasts from one gesture to the next, and how marks are
 * found that arrived after the request was made. The request and the points builder work on the
 * same score, so what the request writes shows up in the builder's description.
 */
#include "products/nox/tempo/EditTempoCurve.h"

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
namespace edit_tempo_curve_test
{
using quill::test::jsonMatches;
using quill::test::TempoCurveBuilder;

// Eight 4/4 bars (1,024 ticks each), a drawn node of 100 at the start, the play line at 2:128,
// and the tempo tray's settings of the row.
struct Drawing
{
    // The request under test is given only the score and noxara, so the row's chomp, shape and
    // snap have to reach it through the tempo state filled here.
    Drawing (bool chomp, const char* shape, const char* snap)
    {
        quill::test::ScoreBuilder (noxara.score).bars (8, 4, 4);
        points.startLevel (60.0f);
        points.node (1, 0, 100.0f);
        // This place must come back as playLinePoser in the sent argument; it has no bearing on
        // where the samples land.
        noxara.transport.setPlayLinePoser ({ 2, 128 });

        auto tempo = noxara.state.getOrCreateTempoState();
        tempo.tree.setProperty (NoxTempoState::chompMode, chomp, nullptr);
        tempo.tree.setProperty (NoxTempoState::nodeReachShape, shape, nullptr);
        tempo.getSnapping().utilSetTicksWithOff (snap);
    }

    juce::var sentArg() const
    {
        // back() needs at least one request, so the tests assert that something was sent before
        // they call this. It reads the latest one, which matters once a test commits twice.
        return juce::JSON::parse (noxara.sender.requests.back().argJson);
    }

    // Must be declared before points, because members are built in order of declaration and points
    // is initialised from noxara.score.
    quill::test::FakeNoxara noxara;
    TempoCurveBuilder points { noxara.score };
};

// One call of insertOrUpdateNode, with the place as the pointer gives it, before any snapping. It
// may lie outside the bars, as 99:0 does.
struct Sample
{
    int barId, pos;
    float value;
};

// One gesture with its settings, the curve it starts from and what it must leave and send.
struct Case
{
    const char* what;
    bool chomp;
    const char* shape;
    const char* snap;
    std::function<void (TempoCurveBuilder&)> more; // points beyond the node at the start
    // Replayed in this order within a single gesture, so the order is also the direction of
    // drawing.
    std::vector<Sample> samples;
    // The whole curve after the samples, so a point too many fails as well. "N 3:64 120 J" is a
    // node at bar 3 tick 64 with value 120 and shape J; M stands for a mark and P for a plotted
    // point.
    std::vector<const char*> curve;
    const char* markMutings;
    // The text "null" means that a request does go out, with an edit of null.
    const char* edit;
};

// Gives such rows something to call, since calling an empty std::function throws.
void noMorePoints (TempoCurveBuilder&) {}

// With a snap of 64, a chomped sample at tick 100 falls in the cell from 64 to 128. Shape J puts
// 120 at 64 and the earlier tempo, 100, at 128; shape R holds 100 at 64, reaches 120 at 127 and
// drops back at 128. In the edit, coreFrom and coreTo are the first and last changed nodes, and
// bars lists the changed nodes by bar. The anchors are the playing points on either side, where
// only the one after carries a reachShape; it is null when nothing follows.
const Case cases[] = {
    { "chomp with jumps: the cell's start takes the value, its end falls back", true, "J", "64", noMorePoints,
      { { 3, 100, 120.0f } },
      { "N 1:0 100 J", "N 3:64 120 J", "N 3:128 100 J" }, "[]",
      R"({"anchorBefore": {"barId": 1, "pos": 0, "val": 100}, "coreFrom": {"barId": 3, "pos": 64, "val": 120, "reachShape": "J"},
          "coreTo": {"barId": 3, "pos": 128, "val": 100, "reachShape": "J"}, "anchorAfter": null,
          "bars": [{"barId": 3, "nodes": [{"pos": 64, "val": 120, "reachShape": "J"}, {"pos": 128, "val": 100, "reachShape": "J"}]}]})" },
    { "chomp with ramps: a left holder, the node a tick before the cell's end, the right holder", true, "R", "64", noMorePoints,
      { { 3, 100, 120.0f } },
      { "N 1:0 100 J", "N 3:64 100 J", "N 3:127 120 R", "N 3:128 100 J" }, "[]",
      R"({"anchorBefore": {"barId": 1, "pos": 0, "val": 100}, "coreFrom": {"barId": 3, "pos": 64, "val": 100, "reachShape": "J"},
          "coreTo": {"barId": 3, "pos": 128, "val": 100, "reachShape": "J"}, "anchorAfter": null,
          "bars": [{"barId": 3, "nodes": [{"pos": 64, "val": 100, "reachShape": "J"}, {"pos": 127, "val": 120, "reachShape": "R"},
                                           {"pos": 128, "val": 100, "reachShape": "J"}]}]})" },
    { "chomp with ramps and snapping off: a cell of two ticks", true, "R", "off", noMorePoints,
      { { 3, 100, 120.0f } },
      { "N 1:0 100 J", "N 3:100 100 J", "N 3:101 120 R", "N 3:102 100 J" }, "[]",
      R"({"anchorBefore": {"barId": 1, "pos": 0, "val": 100}, "coreFrom": {"barId": 3, "pos": 100, "val": 100, "reachShape": "J"},
          "coreTo": {"barId": 3, "pos": 102, "val": 100, "reachShape": "J"}, "anchorAfter": null,
          "bars": [{"barId": 3, "nodes": [{"pos": 100, "val": 100, "reachShape": "J"}, {"pos": 101, "val": 120, "reachShape": "R"},
                                           {"pos": 102, "val": 100, "reachShape": "J"}]}]})" },
    { "a drag moves the right holder to the end of the latest cell", true, "J", "64", noMorePoints,
      { { 3, 100, 120.0f }, { 3, 200, 130.0f } },
      { "N 1:0 100 J", "N 3:64 120 J", "N 3:192 130 J", "N 3:256 100 J" }, "[]",
      R"({"anchorBefore": {"barId": 1, "pos": 0, "val": 100}, "coreFrom": {"barId": 3, "pos": 64, "val": 120, "reachShape": "J"},
          "coreTo": {"barId": 3, "pos": 256, "val": 100, "reachShape": "J"}, "anchorAfter": null,
          "bars": [{"barId": 3, "nodes": [{"pos": 64, "val": 120, "reachShape": "J"}, {"pos": 192, "val": 130, "reachShape": "J"},
                                           {"pos": 256, "val": 100, "reachShape": "J"}]}]})" },
    { "no chomp: 95 snaps down to 64, and the value goes out as stored, 97.35", false, "J", "64", noMorePoints,
      { { 3, 95, 97.35f } },
      { "N 1:0 100 J", "N 3:64 97.35 J" }, "[]",
      R"({"anchorBefore": {"barId": 1, "pos": 0, "val": 100}, "coreFrom": {"barId": 3, "pos": 64, "val": 97.35, "reachShape": "J"},
          "coreTo": {"barId": 3, "pos": 64, "val": 97.35, "reachShape": "J"}, "anchorAfter": null,
          "bars": [{"barId": 3, "nodes": [{"pos": 64, "val": 97.35, "reachShape": "J"}]}]})" },
    { "no chomp: 96 is half way and snaps up to 128", false, "R", "64", noMorePoints,
      { { 3, 96, 120.0f } },
      { "N 1:0 100 J", "N 3:128 120 R" }, "[]",
      R"({"anchorBefore": {"barId": 1, "pos": 0, "val": 100}, "coreFrom": {"barId": 3, "pos": 128, "val": 120, "reachShape": "R"},
          "coreTo": {"barId": 3, "pos": 128, "val": 120, "reachShape": "R"}, "anchorAfter": null,
          "bars": [{"barId": 3, "nodes": [{"pos": 128, "val": 120, "reachShape": "R"}]}]})" },
    { "no chomp: halves go away from zero, 160 to 192 (not to the even 128)", false, "J", "64", noMorePoints,
      { { 3, 160, 120.0f } },
      { "N 1:0 100 J", "N 3:192 120 J" }, "[]",
      R"({"anchorBefore": {"barId": 1, "pos": 0, "val": 100}, "coreFrom": {"barId": 3, "pos": 192, "val": 120, "reachShape": "J"},
          "coreTo": {"barId": 3, "pos": 192, "val": 120, "reachShape": "J"}, "anchorAfter": null,
          "bars": [{"barId": 3, "nodes": [{"pos": 192, "val": 120, "reachShape": "J"}]}]})" },
    { "a cell ending past its bar ends in the next bar", true, "J", "64", noMorePoints,
      { { 3, 1000, 120.0f } },
      { "N 1:0 100 J", "N 3:960 120 J", "N 4:0 100 J" }, "[]",
      R"({"anchorBefore": {"barId": 1, "pos": 0, "val": 100}, "coreFrom": {"barId": 3, "pos": 960, "val": 120, "reachShape": "J"},
          "coreTo": {"barId": 4, "pos": 0, "val": 100, "reachShape": "J"}, "anchorAfter": null,
          "bars": [{"barId": 3, "nodes": [{"pos": 960, "val": 120, "reachShape": "J"}]},
                   {"barId": 4, "nodes": [{"pos": 0, "val": 100, "reachShape": "J"}]}]})" },
    { "a cell ending past the last bar changes nothing", true, "J", "64", noMorePoints,
      { { 8, 1000, 120.0f } },
      { "N 1:0 100 J" }, "[]", "null" },
    { "drawing right to left removes the nodes between the samples", false, "J", "64",
      [] (TempoCurveBuilder& b) { b.node (3, 256, 90.0f); b.node (3, 512, 90.0f); b.node (4, 0, 95.0f); },
      { { 3, 768, 110.0f }, { 3, 128, 105.0f } },
      { "N 1:0 100 J", "N 3:128 105 J", "N 3:768 110 J", "N 4:0 95 J" }, "[]",
      R"({"anchorBefore": {"barId": 1, "pos": 0, "val": 100}, "coreFrom": {"barId": 3, "pos": 128, "val": 105, "reachShape": "J"},
          "coreTo": {"barId": 3, "pos": 768, "val": 110, "reachShape": "J"}, "anchorAfter": {"barId": 4, "pos": 0, "val": 95, "reachShape": "J"},
          "bars": [{"barId": 3, "nodes": [{"pos": 128, "val": 105, "reachShape": "J"}, {"pos": 768, "val": 110, "reachShape": "J"}]}]})" },
    { "crossing a playing mark mutes it and turns its tempo and its plotted points into nodes", false, "J", "64",
      [] (TempoCurveBuilder& b)
      {
          // The mark plays from 5:0 to 7:0, and the sample at 5:256 lands inside that span.
          b.mark (5, 0, 80.0f, Poser (7, 0), "rit.");
          b.probe (5, 512, 78.0f);
          b.probe (6, 0, 76.0f);
          b.probe (6, 512, 74.0f);
          // The span's end counts as inside it, so this point becomes a node and is the last one
          // in the edit.
          b.probe (7, 0, 72.0f);
          // Past the span, so it stays a plotted point and serves as anchorAfter.
          b.probe (7, 512, 72.0f);
      },
      { { 5, 256, 90.0f } },
      { "N 1:0 100 J", "M 5:0 80 J muted", "N 5:0 80 J", "N 5:256 90 J", "N 5:512 78 R", "N 6:0 76 R", "N 6:512 74 R",
        "N 7:0 72 R", "P 7:512 72 R" },
      R"([{"barId": 5, "pos": 0, "mode": "mute"}])",
      R"({"anchorBefore": {"barId": 5, "pos": 0, "val": 80}, "coreFrom": {"barId": 5, "pos": 256, "val": 90, "reachShape": "J"},
          "coreTo": {"barId": 7, "pos": 0, "val": 72, "reachShape": "R"}, "anchorAfter": {"barId": 7, "pos": 512, "val": 72, "reachShape": "R"},
          "bars": [{"barId": 5, "nodes": [{"pos": 256, "val": 90, "reachShape": "J"}, {"pos": 512, "val": 78, "reachShape": "R"}]},
                   {"barId": 6, "nodes": [{"pos": 0, "val": 76, "reachShape": "R"}, {"pos": 512, "val": 74, "reachShape": "R"}]},
                   {"barId": 7, "nodes": [{"pos": 0, "val": 72, "reachShape": "R"}]}]})" },
    { "a muted mark, or one whose span the samples miss, stays as it is", false, "J", "64",
      [] (TempoCurveBuilder& b)
      {
          // The sample at 2:256 does lie in this span, but the mark is already muted, so there is
          // nothing to mute. Being muted it is no anchor either: anchorBefore is the node at 1:0.
          b.mark (2, 0, 70.0f, Poser (2, 512), "Lento", true);
          // The span ends where it starts, at 4:0, and the samples stop at 3:512. The mark keeps
          // playing and becomes anchorAfter.
          b.mark (4, 0, 80.0f, Poser (4, 0), "Allegro");
      },
      { { 2, 256, 90.0f }, { 3, 512, 95.0f } },
      { "N 1:0 100 J", "M 2:0 70 J muted", "N 2:256 90 J", "N 3:512 95 J", "M 4:0 80 J" }, "[]",
      R"({"anchorBefore": {"barId": 1, "pos": 0, "val": 100}, "coreFrom": {"barId": 2, "pos": 256, "val": 90, "reachShape": "J"},
          "coreTo": {"barId": 3, "pos": 512, "val": 95, "reachShape": "J"}, "anchorAfter": {"barId": 4, "pos": 0, "val": 80, "reachShape": "J"},
          "bars": [{"barId": 2, "nodes": [{"pos": 256, "val": 90, "reachShape": "J"}]},
                   {"barId": 3, "nodes": [{"pos": 512, "val": 95, "reachShape": "J"}]}]})" },
    { "a gesture outside the bars sends no edit", true, "J", "64", noMorePoints,
      { { 99, 0, 120.0f }, { 0, 0, 120.0f } },
      { "N 1:0 100 J" }, "[]", "null" },
    { "a sample on an existing node updates its value and shape", false, "J", "64",
      [] (TempoCurveBuilder& b) { b.node (3, 128, 90.0f, ReachShape::ramp); },
      { { 3, 130, 110.0f } },
      { "N 1:0 100 J", "N 3:128 110 J" }, "[]",
      R"({"anchorBefore": {"barId": 1, "pos": 0, "val": 100}, "coreFrom": {"barId": 3, "pos": 128, "val": 110, "reachShape": "J"},
          "coreTo": {"barId": 3, "pos": 128, "val": 110, "reachShape": "J"}, "anchorAfter": null,
          "bars": [{"barId": 3, "nodes": [{"pos": 128, "val": 110, "reachShape": "J"}]}]})" },
};

// Runs each row through begin, its samples and commit. The local curve is checked between the last
// sample and the commit, which shows that drawing does not wait for the host.
TEST (EditTempoCurveTest, GesturesChangeTheLocalCurveAndSendTheChangedStretch)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Drawing drawing (c.chomp, c.shape, c.snap);
        // The row's own points go in before the request is made; the last test below covers the
        // opposite order.
        c.more (drawing.points);

        EditTempoCurve request (drawing.noxara.score, drawing.noxara);
        request.begin();
        // Samples of one gesture affect each other. After 3:100 the right holder stands at 3:128;
        // the sample at 3:200 takes the cell from 192 to 256, and the holder must end up at 256
        // with none left at 128.
        for (const auto& s : c.samples)
            request.insertOrUpdateNode (s.barId, s.pos, s.value);

        EXPECT_EQ (drawing.points.describe(), juce::StringArray (c.curve.data(), static_cast<int> (c.curve.size())));

        request.commit (drawing.noxara.sender);
        // Exactly one request is expected, even from a gesture that changed nothing. The test
        // stops here if none was sent, because sentArg reads the last one.
        ASSERT_EQ (drawing.noxara.sender.methods(), juce::StringArray ("editTempoCurve"));
        EXPECT_FALSE (request.isOpen());

        const auto arg = drawing.sentArg();
        EXPECT_TRUE (jsonMatches (arg["playLinePoser"], R"({"barId": 2, "pos": 128})"));
        EXPECT_TRUE (jsonMatches (arg["markMutings"], c.markMutings));
        EXPECT_TRUE (jsonMatches (arg["edit"], c.edit));
        // The lookups by name above cannot see the order of the keys, so the third key is checked
        // by its index.
        EXPECT_EQ (arg.getDynamicObject()->getProperties().getName (2).toString(), "edit") << "keys in order";
    }
}

// Follows one request object through a commit while closed, a first gesture and a second one, to
// show what begin resets and what stays in the curve.
TEST (EditTempoCurveTest, AClosedRequestSendsNothingAndBeginForgetsTheLastGesture)
{
    Drawing drawing (true, "J", "64");
    EditTempoCurve request (drawing.noxara.score, drawing.noxara);
    // No begin has been called yet, so the request is closed and commit must send nothing.
    request.commit (drawing.noxara.sender);
    EXPECT_TRUE (drawing.noxara.sender.requests.empty());

    request.begin();
    request.insertOrUpdateNode (3, 100, 120.0f);
    request.commit (drawing.noxara.sender);

    // The next gesture starts afresh: its holders take the tempo before its own cell, the
    // earlier gesture's points stay, and it sends only its own stretch.
    request.begin();
    // begin alone has to clear the stretch; otherwise the second edit would reach back to 3:64.
    EXPECT_TRUE (request.getCoreFrom().isClear());
    // Tick 10 falls in the cell from 0 to 64. The tempo before it is 100, set by the first
    // gesture's right holder at 3:128, so the value falls back to 100 at 5:64.
    request.insertOrUpdateNode (5, 10, 140.0f);
    EXPECT_EQ (drawing.points.describe(),
               juce::StringArray ({ "N 1:0 100 J", "N 3:64 120 J", "N 3:128 100 J", "N 5:0 140 J", "N 5:64 100 J" }));
    request.commit (drawing.noxara.sender);
    // One request for each of the two gestures; the commit while closed added none.
    ASSERT_EQ (drawing.noxara.sender.requests.size(), 2u);
    EXPECT_TRUE (jsonMatches (drawing.sentArg()["edit"]["coreFrom"], R"({"barId": 5, "pos": 0, "val": 140, "reachShape": "J"})"));
    // The first gesture's right holder is now an ordinary point of the curve and serves as the
    // anchor of the second.
    EXPECT_TRUE (jsonMatches (drawing.sentArg()["edit"]["anchorBefore"], R"({"barId": 3, "pos": 128, "val": 100})"));
}

// The search for marks has to use the curve as it is at the time of the call. A list of marks or
// of span ends taken when the request was made would fail here.
TEST (EditTempoCurveTest, MarksAddedAfterTheRequestWasMadeAreFoundToo)
{
    Drawing drawing (false, "J", "64");
    EditTempoCurve request (drawing.noxara.score, drawing.noxara);

    // The tempo curve is fetched again while the editor is open: marks arrive and leave.
    drawing.points.mark (2, 0, 70.0f, Poser (3, 0), "Lento");
    // Its place, 6:0, lies in the range searched below, so a mark that was removed but still
    // remembered would raise the count to two.
    auto gone = drawing.points.mark (6, 0, 90.0f, Poser (6, 0), "Presto");
    drawing.points.curve.removePoint (gone);

    // The Lento mark starts before the range but plays until 3:0, so overlapping the range is
    // enough to be found.
    EXPECT_EQ (request.findMarksPollutedByRange (Poser (2, 512), Poser (7, 0)).size(), 1u);
    request.begin();
    request.insertOrUpdateNode (2, 512, 75.0f);
    // Stops the test before the element is read if no mark was muted.
    ASSERT_EQ (request.getMarkMutings().size(), 1u);
    EXPECT_EQ (request.getMarkMutings()[0].mark.getBarId(), 2);

    // A span that changes in place is searched with its new end.
    auto allegro = drawing.points.mark (4, 0, 120.0f, Poser (4, 0), "Allegro");
    // The span still ends at 4:0, before the range begins at 4:512.
    EXPECT_TRUE (request.findMarksPollutedByRange (Poser (4, 512), Poser (5, 0)).empty());
    // Now the mark plays until 4:768 and overlaps the range from 4:512 on. Only the end has moved;
    // the mark itself was neither added nor removed.
    allegro.setSpanToPoser (Poser (4, 768));
    EXPECT_EQ (request.findMarksPollutedByRange (Poser (4, 512), Poser (5, 0)).size(), 1u);
}
} // namespace edit_tempo_curve_test
} // namespace
} // namespace nox::actions
