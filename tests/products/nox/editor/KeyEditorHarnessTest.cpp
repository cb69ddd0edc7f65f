// The test support later key-editor tests stand on: the fake main tool with its capturing
// sender, and the score builder.
#include "products/nox/codecs/ScoreLoader.h"
#include "products/nox/core/actions/RetrieveScore.h"
#include "products/nox/model/HitPointList.h"
#include "products/nox/model/Meter.h"
#include "products/nox/model/Staff.h"
#include "support/FakeNoxara.h"
#include "support/ScoreBuilder.h"
#include "support/ScoreDataGenerator.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace key_editor_harness_test
{
using quill::test::FakeNoxara;
using quill::test::ScoreBuilder;

// The fake tool's retrieval: the reply is decoded into its score when it arrives.
void requestScore (FakeNoxara& noxara)
{
    // The true given here is what the test below reads back from the recorded request as
    // includeTempoCurve.
    actions::RetrieveScore request;
    request.buildAndSetArg (true);
    // The callback runs after this function has returned, when the test answers the request. It
    // holds the fake tool by reference, so the tool must still be alive when the reply is given.
    request.setOnResponse ([&noxara] (juce::var reply)
    {
        score::io::ScoreLoader (noxara.getScore(), noxara.getTransport()).load (reply, score::io::DecodeMode::full);
    });
    noxara.getProductActionSender().sendAction (request, false);
}
} // namespace key_editor_harness_test
} // namespace

using namespace key_editor_harness_test;

// A request keeps its callback; the test answers it later, as an object or as the host's text.
TEST (KeyEditorHarnessTest, AReplyReachesTheFakeToolAsTextOrAsObject)
{
    quill::test::ScoreDataGenerator::Params params;
    params.staves = 3;
    params.bars = 5;
    const auto generated = quill::test::ScoreDataGenerator::generate (params);

    // Each pass has a fake tool of its own, so the second way of replying starts from an empty
    // score and cannot pass on what the first one loaded.
    for (const bool asText : { false, true })
    {
        SCOPED_TRACE (asText ? "as text" : "as object");
        FakeNoxara noxara;
        requestScore (noxara);
        // An assertion that stops the test, because the next line indexes the first request.
        ASSERT_EQ (noxara.sender.methods(), juce::StringArray ("retrieveScore"));
        EXPECT_TRUE ((bool) noxara.sender.requests[0].arg["includeTempoCurve"]);
        EXPECT_EQ (noxara.getScore().getStaffList().getNumChildren(), 0) << "nothing before the reply";

        // Index 0 names the recorded request to answer. Text is handed over as it is, an object is
        // parsed here first; both must give the same counts.
        ASSERT_TRUE (asText ? noxara.sender.replyWithJson (0, generated.json)
                            : noxara.sender.reply (0, juce::JSON::parse (generated.json)));
        EXPECT_EQ (noxara.getScore().getStaffList().getNumChildren(), generated.counts.staves);
        EXPECT_EQ (noxara.getScore().getBarList().getNumChildren(), generated.counts.bars);
        EXPECT_EQ (noxara.getScore().getTotalTicks(), generated.counts.totalTicks);
    }

    FakeNoxara noxara;
    EXPECT_FALSE (noxara.sender.reply (0, true)) << "no such request";
    noxara.sendWsPlayFrom (Poser (2, 256));
    noxara.sendUndo();
    EXPECT_EQ (noxara.playFromPositions, std::vector<Poser> { Poser (2, 256) });
    EXPECT_EQ (noxara.undoCalls, 1);
}

// Bars follow one another, whatever their meter or length; the model's own lookups find them.
TEST (KeyEditorHarnessTest, ScoreBuilderWritesBarsStavesNotesCurvesAndHitPoints)
{
    FakeNoxara noxara;
    auto& score = noxara.getScore();
    ScoreBuilder b (score);
    // A quarter is 256 ticks, so the two 4/4 bars take 1024 each and the 3/4 bar 768.
    b.bars (2, 4, 4).bar (3, 4).barWithoutLength (6, 8).barOfLength (100);

    struct Row
    {
        int id, globalPos, length;
        juce::String meter;
    };
    // Bar 4 has no stored length and reads -1, yet bar 5 starts a full 6/8 after it: 2816 + 6 *
    // 128 = 3584. A bar given by its length alone has the meter 0/0 and ends at 3584 + 100 = 3684.
    const Row rows[] { { 1, 0, 1024, "4/4" }, { 2, 1024, 1024, "4/4" }, { 3, 2048, 768, "3/4" },
                       { 4, 2816, -1, "6/8" }, { 5, 3584, 100, "0/0" } };
    for (const auto& r : rows)
    {
        const Bar bar (score.getBar (r.id));
        ASSERT_TRUE (bar.tree.isValid()) << r.id;
        EXPECT_EQ (bar.getGlobalPos(), r.globalPos) << r.id;
        EXPECT_EQ (bar.getLength(), r.length) << r.id;
        EXPECT_EQ (bar.getMeter().toString(), r.meter) << r.id;
    }
    EXPECT_EQ (b.endTicks(), 3684);
    // Bar 4 starts at 2816, and 2900 - 2816 = 84.
    EXPECT_EQ (score.ticksToPoser (2900), Poser (4, 84));
    EXPECT_EQ (b.lastBar().getId(), 5);
    EXPECT_EQ (ScoreBuilder (score).bar (4, 4).lastBar().getGlobalPos(), 3684) << "a second builder continues";

    auto violin = b.staff (7, "Violin");
    b.staff (3, "Tape", StaffType::audio);
    // The builder's wrapper and the violin's own lookup share one tree node, so a property set
    // through the first is read through the second below.
    b.metaData (7).tree.setProperty (StaffMetaData::showLane, true, nullptr);
    EXPECT_EQ (score.getStaffList().getChild (0), violin.tree) << "staves in the order built";
    EXPECT_EQ (Staff (score.getStaff (3)).tree[Staff::staffType].toString(), "Audio");
    EXPECT_TRUE ((bool) violin.getOrCreateStaffMetaData()[StaffMetaData::showLane]);

    // The arguments are staff, bar, position, pitch and duration. The phantom's identifier is made
    // of its bar, position and duration, here 3, 0 and 128.
    const auto written = b.note (7, 2, 256, 64, 512);
    const auto phantom = b.phantomNote (7, 3, 0, 67, 128);
    EXPECT_TRUE (written.isWritten());
    EXPECT_TRUE (phantom.isPhantom());
    EXPECT_EQ (phantom.tree[Note::phantomIdf].toString(), "3,0,128");
    EXPECT_EQ (written.getStaffId(), 7);

    // Nodes are bar, position and value. The wings added next are kept apart from them: the curve
    // still counts two nodes afterwards.
    const auto curve = b.curve (7, 11, { { 1, 0, 64 }, { 2, 512, 100, Node::Type::jump } });
    b.leftWing (7, 11, { 1, 0, 20 }, 300);
    b.rightWing (7, -2, { 9, 0, 64 }, 50);
    EXPECT_EQ (curve.getNumNodes(), 2);
    ASSERT_TRUE (violin.getLeftWingNode (11).has_value());
    EXPECT_EQ (violin.getLeftWingNode (11)->getDist(), 300);
    EXPECT_EQ (violin.getRightWingNode (-2)->getValue(), 64);

    b.hitPoint (0, 2, 128, "Door slams", 2250);
    EXPECT_EQ (score.getOrCreateHitPointList().tree.getNumChildren(), 1);
    EXPECT_EQ (HitPoint (score.getOrCreateHitPointList().tree.getChild (0)).getPoser(), Poser (2, 128));
}

} // namespace nox
