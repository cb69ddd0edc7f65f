// The tempo curve requests end to end in one process: the real main tool on the string-quartet
// sample, its real host link, the stand-in running the real scripts.
#include "products/nox/core/INoxara.h"
#include "products/nox/core/ReplyAppliers.h"
#include "products/nox/tempo/EditTempoCurve.h"
#include "products/nox/tempo/EraseTempoCurve.h"
#include "products/nox/tempo/RestoreMark.h"
#include "standin/score/ScoreModel.h"

#include "support/KeyEditorRoad.h"
#include "support/TempoCurveBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace tempo_curve_road_test
{
// The system staff's drawn tempo texts (those starting with "~") as "bar:pos text".
juce::StringArray drawnTempoTexts (standin::ScoreModel& model)
{
    juce::StringArray found;
    for (int bar = 1; bar <= model.getBarCount(); ++bar)
        if (const auto* b = model.findBar (0, bar))
            for (const auto& object : b->objects)
                if (object->kind == standin::ScoreModel::Kind::text && ! object->deleted)
                    if (const auto text = standin::ScoreModel::plainText (object->text); text.startsWith ("~"))
                        found.add (juce::String (bar) + ":" + juce::String (object->position) + " " + text);
    return found;
}

// Whether the rit. line of bar 6 plays on every pass.
bool ritPlays (standin::ScoreModel& model)
{
    if (const auto* b = model.findBar (0, 6))
        for (const auto& object : b->objects)
            if (object->kind == standin::ScoreModel::Kind::line && ! object->deleted)
                return std::all_of (object->passes.begin(), object->passes.end(), [] (bool p) { return p; });
    ADD_FAILURE() << "no line in bar 6";
    return false;
}

std::optional<CurvePoint> findMark (Curve2 curve, const Poser& place)
{
    for (const auto& point : curve.findPointsAtPoser (place))
        if (point.getType() == CurvePoint::Type::mark)
            return point;
    return std::nullopt;
}

TEST (TempoCurveRoadGuiTest, DrawEraseAndRestoreReachTheScore)
{
    quill::test::KeyEditorRoad road;
    ASSERT_TRUE (road.open());
    auto& noxara = road.noxara();
    auto& score = road.score();
    auto curve = score.getOrCreateTempoCurve();

    noxara.requestTempoCurveAfterTrayOpened();
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! noxara.isTempoCurveLoadPending() && findMark (curve, Poser (6, 0)); }, 10000));
    quill::test::TempoCurveBuilder view (score);
    const auto loaded = view.describe();
    auto rit = *findMark (curve, Poser (6, 0));
    ASSERT_FALSE (rit.isMuted()) << loaded.joinIntoString (", ");
    ASSERT_TRUE (ritPlays (road.hostModel()));
    const auto textsBefore = drawnTempoTexts (road.hostModel());

    auto tempo = noxara.getNoxState().getOrCreateTempoState();
    tempo.tree.setProperty (NoxTempoState::chompMode, false, nullptr);
    tempo.getSnapping().utilSetTicksWithOff ("64");

    auto hitPoints = score.getOrCreateHitPointList().tree;
    const auto expectHitPointsBack = [&]
    {
        EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return hitPoints.getNumChildren() == 2; }, 10000))
            << "the reply's hit points reach the local list";
    };

    // Drawing 90 inside the rit. line's span: the line is muted, its tempo and plotted points
    // become nodes, and the score gets a hidden tempo text per node.
    actions::EditTempoCurve edit (score, noxara);
    edit.begin();
    edit.insertOrUpdateNode (6, 384, 90.0f);
    ASSERT_TRUE (rit.isMuted()) << "muted locally at once";
    hitPoints.removeAllChildren (nullptr);
    edit.setOnResponse ([&noxara] (juce::var reply) { actions::applyTempoActionHitPointsReply (reply, noxara); });
    edit.commit (noxara.getProductActionSender());

    // The score is read once the host has finished running the call, never while it runs.
    ASSERT_TRUE (road.road.waitForCalls ("editTempoCurve", 1));
    EXPECT_TRUE (drawnTempoTexts (road.hostModel()).contains ("6:384 ~|q=90")) << drawnTempoTexts (road.hostModel()).joinIntoString (", ");
    EXPECT_FALSE (ritPlays (road.hostModel())) << "the mark is muted in the score";
    expectHitPointsBack();
    const auto drawn = drawnTempoTexts (road.hostModel());
    // Every node of the stretch sent gets its text (the mark's own tempo is the stretch's anchor).
    int nodesInSpan = 0;
    for (const auto& node : curve.findNodesIncl (edit.getCoreFrom(), edit.getCoreTo()))
    {
        ++nodesInSpan;
        EXPECT_TRUE (drawn.joinIntoString ("\n").contains (juce::String (node.getBarId()) + ":" + juce::String (node.getPos()) + " ~"))
            << "a hidden text for the node at " << node.getPoser().toString() << ": " << drawn.joinIntoString (", ");
    }
    EXPECT_GT (nodesInSpan, 2);

    // Erasing bars 6 and 7: the nodes leave the local curve and their texts the score.
    actions::EraseTempoCurve erase (curve, noxara);
    erase.begin();
    erase.eraseZoneByExpandingLimit (Poser (6, 0));
    erase.eraseZoneByExpandingLimit (Poser (7, 767));
    EXPECT_TRUE (curve.findNodesIncl (Poser (6, 0), Poser (7, 767)).empty());
    hitPoints.removeAllChildren (nullptr);
    erase.setOnResponse ([&noxara] (juce::var reply) { actions::applyTempoActionHitPointsReply (reply, noxara); });
    erase.commit (noxara.getProductActionSender());

    const auto inBarsSixAndSeven = [] (const juce::StringArray& texts)
    {
        for (const auto& t : texts)
            if (t.startsWith ("6:") || t.startsWith ("7:"))
                return true;
        return false;
    };
    ASSERT_TRUE (road.road.waitForCalls ("eraseTempoCurve", 1));
    EXPECT_FALSE (inBarsSixAndSeven (drawnTempoTexts (road.hostModel()))) << drawnTempoTexts (road.hostModel()).joinIntoString (", ");
    expectHitPointsBack();

    // Restoring the rit. line: it plays again, and its points come back in place of the local ones.
    actions::RestoreMark restore (noxara);
    restore.begin();
    restore.restoreMark (rit);
    EXPECT_FALSE (rit.isMuted()) << "plays locally at once";
    hitPoints.removeAllChildren (nullptr);
    restore.setOnResponse ([&noxara] (juce::var reply) { actions::applyRestoreMarkReply (reply, noxara); });
    restore.commit (noxara.getProductActionSender());

    ASSERT_TRUE (road.road.waitForCalls ("restoreMark", 1));
    EXPECT_TRUE (ritPlays (road.hostModel()));
    expectHitPointsBack();
    EXPECT_EQ (view.describe(), loaded) << "the mark's points are back as they were fetched";
    EXPECT_EQ (drawnTempoTexts (road.hostModel()), textsBefore);
    road.road.expectNoErrors();
}
} // namespace tempo_curve_road_test
} // namespace
} // namespace nox
