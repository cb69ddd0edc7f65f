/*
 * Feeds hand-written JSON replies to applyTempoActionHitPointsReply and applyRestoreMarkReply and
 * reads back what they did to a score. A Model supplies a five-bar score with one "Old" hit point,
 * so a test can tell a list that was replaced from one left alone. After a call the tests look at
 * the hit points as short texts, the number of tempo points and the count of requested play line
 * updates. That count adds up within a Model, so later expectations in the same test rise.
 */
#include "products/nox/core/ReplyAppliers.h"

#include "support/FakeNoxara.h"

#include <gtest/gtest.h>

namespace nox::actions
{
namespace
{
namespace reply_appliers_test
{
namespace
{
// Malformed text yields a void var rather than an exception, so a typo in a literal shows up as a
// reply that is ignored.
juce::var json (const char* text)
{
    return juce::JSON::parse (juce::String::fromUTF8 (text));
}

// The bar and position fields end up in the barId and pos properties, so Model::hitPoints() prints
// these two as "Thunder@2,0" and "Lights out@4,384".
const char* const twoHitPoints = R"({"hitPointList": [
    {"id": 0, "bar": 2, "position": 0, "time": 2500, "label": "Thunder"},
    {"id": 1, "bar": 4, "position": 384, "time": 8125, "label": "Lights out"}]})";

// Kept as text so that a test can either splice it into a larger JSON string or parse it as a bare
// array. Its two elements are expected to give two tempo points, although the second carries fewer
// fields.
const char* const markCurve = R"([
    {"type": "M", "barNum": 2, "pos": 512, "val": 100, "motionType": "S", "spanDuration": 1536, "label": "rit.", "muted": "P"},
    {"type": "P", "barNum": 2, "pos": 544, "val": 99}])";

// A score of five bars holding one hit point that every change below replaces.
struct Model
{
    // The bars come first, then the old hit point goes in through the applier itself. That call
    // also requests a play line update, so the counter is set back to zero for the tests to count
    // their own calls.
    Model()
    {
        for (int id = 1; id <= 5; ++id)
        {
            noxara.score.getOrCreateBar (id);
            noxara.score.setBarLength (id, 1024);
        }
        applyTempoActionHitPointsReply (json (R"({"hitPointList": [{"id": 9, "bar": 1, "position": 0, "label": "Old"}]})"),
                                        noxara);
        noxara.playLineUpdateRequests = 0;
    }

    // Gives label@bar,position in list order, so one comparison checks content, order and number
    // together.
    juce::StringArray hitPoints()
    {
        juce::StringArray texts;
        for (const auto& hp : noxara.score.getOrCreateHitPointList().tree)
            texts.add (hp[HitPoint::label].toString() + "@" + hp[HitPoint::barId].toString() + "," + hp[HitPoint::pos].toString());
        return texts;
    }

    int tempoPoints() { return noxara.score.getOrCreateTempoCurve().getOrCreateCoreSt().getNumChildren(); }

    quill::test::FakeNoxara noxara;
};

class ReplyAppliersTest : public ::testing::Test
{
protected:
    juce::StringArray hitPoints() { return model.hitPoints(); }
    int tempoPoints() { return model.tempoPoints(); }

    Model model;
    // Bound to a member of model, so model has to stay declared before it.
    quill::test::FakeNoxara& noxara = model.noxara;
};

TEST_F (ReplyAppliersTest, HitPointReplyAsObjectOrTextReplacesTheListAndMovesThePlayLine)
{
    ASSERT_EQ (hitPoints(), juce::StringArray ("Old@1,0"));

    applyTempoActionHitPointsReply (json (twoHitPoints), noxara);
    EXPECT_EQ (hitPoints(), juce::StringArray ("Thunder@2,0", "Lights out@4,384"));
    EXPECT_EQ (noxara.playLineUpdateRequests, 1);

    // A second Model still holds "Old", so a text reply that was ignored would show up as a
    // difference here.
    Model other;
    applyTempoActionHitPointsReply (juce::var (juce::String (twoHitPoints)), other.noxara);
    EXPECT_EQ (other.hitPoints(), hitPoints()) << "JSON text acts as the object";
    EXPECT_EQ (other.noxara.playLineUpdateRequests, 1);

    // An empty array is a valid list: it clears the hit points and raises the request count from 1
    // to 2.
    applyTempoActionHitPointsReply (json (R"({"hitPointList": []})"), noxara);
    EXPECT_TRUE (hitPoints().isEmpty()) << "a real empty list empties";
    EXPECT_EQ (noxara.playLineUpdateRequests, 2);
}

TEST_F (ReplyAppliersTest, HitPointRepliesOfAnotherShapeChangeNothing)
{
    const juce::var replies[] {
        json ("{}"),                                // a failure answer without the list
        json (R"({"hitPointList": {"id": 1}})"),
        json (R"({"hitPointList": false})"),
        json ("false"),
        json ("[]"),
        juce::var ("{not json"),
        juce::var ("false"),
        juce::var(),
    };

    for (const auto& reply : replies)
    {
        applyTempoActionHitPointsReply (reply, noxara);
        EXPECT_EQ (hitPoints(), juce::StringArray ("Old@1,0")) << juce::JSON::toString (reply, true);
    }
    // Checked once after the loop because the counter accumulates: a single request from one of
    // the replies would leave it above zero.
    EXPECT_EQ (noxara.playLineUpdateRequests, 0);
}

TEST_F (ReplyAppliersTest, RestoredMarkLoadsItsPointsThenTheHitPoints)
{
    // Only the mark: its points are loaded, the hit points stay, the play line is asked for.
    applyRestoreMarkReply (juce::var (juce::String ("{\"markCurve\": ") + markCurve + "}"), noxara);
    EXPECT_EQ (tempoPoints(), 2);
    EXPECT_EQ (hitPoints(), juce::StringArray ("Old@1,0"));
    EXPECT_EQ (noxara.playLineUpdateRequests, 1);

    auto both = json (twoHitPoints);
    // The var refers to a shared DynamicObject, so setting the property through the pointer
    // changes the reply held in both.
    both.getDynamicObject()->setProperty ("markCurve", json (markCurve));
    applyRestoreMarkReply (both, noxara);
    EXPECT_EQ (hitPoints(), juce::StringArray ("Thunder@2,0", "Lights out@4,384"));
    // The mark and the list of one reply share a single request: the count goes from 1 to 2, not
    // 3.
    EXPECT_EQ (noxara.playLineUpdateRequests, 2);
}

TEST_F (ReplyAppliersTest, RestoredMarkAsABareArray)
{
    applyRestoreMarkReply (json (markCurve), noxara);
    EXPECT_EQ (tempoPoints(), 2);
    EXPECT_EQ (hitPoints(), juce::StringArray ("Old@1,0"));
    EXPECT_EQ (noxara.playLineUpdateRequests, 1);
}

TEST_F (ReplyAppliersTest, AMarkThatLoadsNoPointLeavesTheCurveAndStillBringsTheHitPoints)
{
    // The score side answers an empty mark when it finds none; a mark whose points cannot be
    // read loads none of them. Neither may stop the hit points of the same reply, and
    // neither may leave a point behind.
    const char* const marks[] {
        "[]",
        R"([42, "text", {"type": ""}, {"barNum": 2, "pos": 0}, null])",
        R"({"type": "M", "barNum": 2, "pos": 512})",
        "false",
    };
    for (const auto* mark : marks)
    {
        // A new Model per mark starts with no tempo points and a zero counter, so one mark cannot
        // hide the effect of another.
        Model fresh;
        auto reply = json (twoHitPoints);
        reply.getDynamicObject()->setProperty ("markCurve", json (mark));
        applyRestoreMarkReply (reply, fresh.noxara);
        EXPECT_EQ (fresh.tempoPoints(), 0) << mark;
        EXPECT_EQ (fresh.hitPoints(), juce::StringArray ("Thunder@2,0", "Lights out@4,384")) << mark;
        EXPECT_EQ (fresh.noxara.playLineUpdateRequests, 1) << mark;
    }

    // A bare array that loads no point still counts as the mark restored.
    applyRestoreMarkReply (json (R"([{"type": ""}])"), noxara);
    EXPECT_EQ (tempoPoints(), 0);
    EXPECT_EQ (hitPoints(), juce::StringArray ("Old@1,0"));
    EXPECT_EQ (noxara.playLineUpdateRequests, 1);
}

TEST_F (ReplyAppliersTest, RestoreMarkRepliesThatAreNeitherObjectNorArrayDoNothing)
{
    for (const auto& reply : { json ("false"), json ("3"), juce::var ("not json ["), juce::var ("false"), juce::var() })
        applyRestoreMarkReply (reply, noxara);

    EXPECT_EQ (tempoPoints(), 0);
    EXPECT_EQ (hitPoints(), juce::StringArray ("Old@1,0"));
    // Contrast with the bare array that loads no point: that one still requests an update, these
    // do not.
    EXPECT_EQ (noxara.playLineUpdateRequests, 0);
}
} // namespace
} // namespace reply_appliers_test
} // namespace
} // namespace nox::actions
