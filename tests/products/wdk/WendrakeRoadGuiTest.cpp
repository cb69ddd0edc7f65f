/*
 * Drives the tool from the host's menu entry to the score and back. Run leaves one message in the
 * host outbox, processing it gives the tool its window, and the window's onApply sends the
 * signature to the script, whose symbols and texts are then read from the score model. Messages
 * are pumped between applying and checking, because the call may not have been handled when
 * onApply returns. One test follows a signature that gets drawn, the other an apply with no
 * selection.
 */
#include "engine/product/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "engine/platform/DialogService.h"
#include "products/wdk/Wendrake.h"
#include "standin/score/SimulatedSelection.h"
#include "support/CustomKeysRoad.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <mutex>

namespace wdk
{
namespace
{
namespace wendrake_road_test
{
using standin::ScoreModel;
using Texts = std::vector<std::string>;

// The key signature tool on the whole road in one process over the custom keys sample.
struct WendrakeRoadTest : quill::test::CustomKeysRoad
{
    WendrakeRoadTest() : CustomKeysRoad ("WDK") {}

    // Pumps messages for up to 10 seconds until the server lists a handled "apply" for this
    // script. Script errors are reported whether or not the call arrived, so a timeout shows its
    // cause beside it.
    bool waitForApply()
    {
        auto handled = [this] {
            for (const auto& invocation : server.getHandledInvocations())
                if (invocation.targetScript == "NOX_Wendrake" && invocation.method == "apply")
                    return true;
            return false;
        };
        const auto arrived = quill::test::pumpMessagesUntil (handled, 10000);
        for (const auto& e : host->getInvocationErrors())
            ADD_FAILURE() << e.toString();
        return arrived;
    }

    // Joins position and plain text, as in "256:~B0,48", so one comparison checks place, content
    // and the bar's object order together. The bar must exist, as the result of findBar is used at
    // once.
    Texts textsOf (int staff, int bar, const juce::String& start)
    {
        Texts found;
        for (auto& o : score->getModel().findBar (staff, bar)->objects)
            if (o->kind == ScoreModel::Kind::text && ScoreModel::plainText (o->text).startsWith (start))
                found.push_back ((juce::String (o->position) + ":" + ScoreModel::plainText (o->text)).toStdString());
        return found;
    }

    Texts symbolsOf (int staff, int bar) { return quill::test::fullScoreSymbolsOf (*score, staff, bar); }
};

// A sharp at 45 and a quarter flat at 41 from the window's apply: the symbols at the selection
// and the next system start, the tag, and the bends; the script answers nothing.
TEST_F (WendrakeRoadTest, ApplyDrawsTheSignatureAndItsBends)
{
    const auto run = host->call ("NOX_Wendrake", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    // Exactly one message is expected from Run. The tool and its window are looked up after it has
    // been processed, since that is what opens them.
    EXPECT_EQ (kit.getComm()->processHostOutbox(), 1);
    auto* tool = dynamic_cast<Wendrake*> (kit.getProductMgr().findProductByCode ("WDK"));
    ASSERT_NE (tool, nullptr);
    ASSERT_NE (tool->getGadget(), nullptr);

    auto slots = State (tool->getState()).getOrCreateSignature().getSlotList();
    const std::pair<const char*, int> added[] { { "Sharp", 45 }, { "QuarterFlat", 41 } };
    for (const auto& [type, pitch] : added)
    {
        juce::ValueTree slot (SignatureSlot::type);
        // The child count before appending serves as the sort order: 0 for the sharp, 1 for the
        // quarter flat.
        slot.setProperty (SignatureSlot::sortOrder, slots.getNumChildren(), nullptr);
        slot.setProperty (SignatureSlot::accidentalType, type, nullptr);
        slot.setProperty (SignatureSlot::diatonicPitch, pitch, nullptr);
        slots.appendChild (slot, nullptr);
    }
    tool->getGadget()->onApply();
    ASSERT_TRUE (waitForApply());

    // Symbols read id@x/y. Pitch 45 lies 4 steps above 41 at 16 units a step, hence 64 and 0; the
    // second symbol stands 48 units right of the first. Bar 5 starts its symbols at 64, bar 8 at
    // 0.
    EXPECT_EQ (symbolsOf (1, 5), (Texts { "262@64/64", "259@112/0" }));
    EXPECT_EQ (symbolsOf (1, 8), (Texts { "262@0/64", "259@48/0" }));
    EXPECT_TRUE (symbolsOf (1, 6).empty());
    EXPECT_EQ (textsOf (1, 5, "~KS:"), Texts { ("-1:~KS:" + Signature (State (tool->getState()).getOrCreateSignature()).toString()).toStdString() });
    // The bends fit 64 plus 32 for every 1000 milli-semitones: the sharp's 1000 gives 96, the
    // quarter flat's -500 gives 48, and 64 is no bend.
    EXPECT_EQ (textsOf (1, 5, "~B"), (Texts { "0:~B0,96", "256:~B0,48", "512:~B0,64" }));
    EXPECT_EQ (textsOf (2, 5, "~B"), (Texts { "0:~B0,68", "512:~B0,70", "512:~B0,62", "1024:~B0,64" }));
    const std::scoped_lock guard (lock);
    ASSERT_EQ (answers.size(), 1);
    EXPECT_EQ (answers[0], juce::var (true)) << juce::JSON::toString (answers[0]);
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
}

// Nothing selected: the script draws nothing, and the window says what to select beside the
// host's own message box.
TEST_F (WendrakeRoadTest, WithNothingSelectedTheWindowSaysWhatToSelect)
{
    juce::StringArray shown;
    platform::DialogService::setInterceptorForTesting ([&] (const platform::DialogService::Request& r) {
        shown.add (r.message);
        return platform::DialogService::Answer::confirmed;
    });
    const auto run = host->call ("NOX_Wendrake", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    EXPECT_EQ (kit.getComm()->processHostOutbox(), 1);
    auto* tool = dynamic_cast<Wendrake*> (kit.getProductMgr().findProductByCode ("WDK"));
    ASSERT_NE (tool, nullptr);
    // The selection is cleared after Run, so the window opens as usual and the apply alone meets
    // an empty selection.
    standin::SimulatedSelection::clear (score->getModel());
    tool->getGadget()->onApply();
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! shown.isEmpty(); }, 10000));
    platform::DialogService::setInterceptorForTesting (nullptr);
    EXPECT_EQ (shown, juce::StringArray { Wendrake::noSelectionMessage });
    EXPECT_EQ (host->getRecords().messageBoxes, juce::StringArray { Wendrake::noSelectionMessage });
    EXPECT_TRUE (symbolsOf (1, 5).empty());
}
} // namespace wendrake_road_test
} // namespace
} // namespace wdk
