#include "engine/product/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "engine/platform/DialogService.h"
#include "products/izt/Istrelle.h"
#include "standin/score/SimulatedSelection.h"
#include "support/CustomKeysRoad.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <mutex>

namespace izt
{
namespace
{
namespace istrelle_road_test
{
using standin::ScoreModel;
using Texts = std::vector<std::string>;

// The accidental tool on the whole road in one process over the custom keys sample.
struct IstrelleRoadTest : quill::test::CustomKeysRoad
{
    IstrelleRoadTest() : CustomKeysRoad ("IZT") {}

    Texts tuningOf (int staff, int bar)
    {
        Texts found;
        for (auto& o : score->getModel().findBar (staff, bar)->objects)
            if (o->kind == ScoreModel::Kind::text && ScoreModel::plainText (o->text).startsWith ("~C102,"))
                found.push_back ((juce::String (o->position) + ":" + ScoreModel::plainText (o->text)).toStdString());
        return found;
    }
};

// A sharp and a plus (+287): a sprite left of every selected note, tuning on the piano, an
// empty group afterwards, and True from the script.
TEST_F (IstrelleRoadTest, ApplyPlacesSpritesAndTunesNotePerformer)
{
    const auto run = host->call ("NOX_Istrelle", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    EXPECT_EQ (kit.getComm()->processHostOutbox(), 1);
    auto* tool = dynamic_cast<Istrelle*> (kit.getProductMgr().findProductByCode ("IZT"));
    ASSERT_NE (tool, nullptr);
    ASSERT_NE (tool->getGadget(), nullptr);

    State (tool->getState()).setActiveAccidentalGroup (AccidentalGroup::fromString (R"({"accidentals": ["Sharp", "Plus"]})"));
    tool->getGadget()->onApply();
    ASSERT_TRUE (quill::test::pumpMessagesUntil (
        [&] { return tool->getState()[State::activeAccidentalGroup].toString() == R"({"accidentals": []})"; }, 10000));
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();

    // Every note-rest of the passage: a sprite left of it.
    for (int staff = 1; staff <= 4; ++staff)
        for (int bar : { 5, 6 })
            for (auto& o : score->getModel().findBar (staff, bar)->objects)
                if (o->kind == ScoreModel::Kind::noteRest && ! o->notes.empty())
                {
                    SCOPED_TRACE (juce::String (staff) + "/" + juce::String (bar) + "/" + juce::String (o->position));
                    int sprites = 0;
                    for (auto& g : score->getModel().findBar (staff, bar)->objects)
                        if (g->kind == ScoreModel::Kind::graphic && g->position == o->position && g->dx < -16)
                            ++sprites;
                    EXPECT_EQ (sprites, 1);
                }

    // F4 (+26.7 cents) to 512, B4 (+17.0) to the bar's end, where the reset goes to the start
    // of the next bar; the bass F3 fills the bar.
    EXPECT_EQ (tuningOf (2, 5), (Texts { "0:~C102,91", "512:~C102,81" }));
    EXPECT_EQ (tuningOf (2, 6), (Texts { "0:~C102,0" }));
    EXPECT_EQ (tuningOf (3, 5), (Texts { "0:~C102,91" }));
    EXPECT_EQ (tuningOf (3, 6), (Texts { "0:~C102,0" }));
    EXPECT_TRUE (tuningOf (1, 5).empty());

    const std::scoped_lock guard (lock);
    ASSERT_EQ (answers.size(), 1);
    EXPECT_EQ (answers[0], juce::var (true));
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
}

// With nothing selected the script places nothing: the group stays, and the window says what
// to select.
TEST_F (IstrelleRoadTest, WithNothingSelectedTheGroupStaysAndTheWindowSaysSo)
{
    juce::StringArray shown;
    platform::DialogService::setInterceptorForTesting ([&] (const platform::DialogService::Request& r) {
        shown.add (r.message);
        return platform::DialogService::Answer::confirmed;
    });
    const auto run = host->call ("NOX_Istrelle", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    EXPECT_EQ (kit.getComm()->processHostOutbox(), 1);
    auto* tool = dynamic_cast<Istrelle*> (kit.getProductMgr().findProductByCode ("IZT"));
    ASSERT_NE (tool, nullptr);

    standin::SimulatedSelection::clear (score->getModel());
    const juce::String group = R"({"accidentals": ["Flat", "Minus"]})";
    State (tool->getState()).setActiveAccidentalGroup (AccidentalGroup::fromString (group));
    tool->getGadget()->onApply();
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! shown.isEmpty(); }, 10000));
    platform::DialogService::setInterceptorForTesting (nullptr);
    EXPECT_EQ (shown, juce::StringArray { Istrelle::noNotesMessage });
    EXPECT_EQ (tool->getState()[State::activeAccidentalGroup].toString(), group);
    for (int staff = 1; staff <= 4; ++staff)
        for (auto& o : score->getModel().findBar (staff, 5)->objects)
            EXPECT_NE (o->kind, ScoreModel::Kind::graphic);
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
}
} // namespace istrelle_road_test
} // namespace
} // namespace izt
