/*
 * Runs one chord entry from end to end and judges it by what ends up in the score model. The
 * fixture sets up the kit, the host, the score and the web socket link; the test then opens the
 * tool through the host, loads a chord by name, puts a calculated fingering into the tool's state
 * and applies it. Replies arrive while messages are pumped, so the test waits on a condition after
 * each request it sends. Alerts raised on the way go into one list, which the checks read.
 */
#include "engine/state/EngineInstall.h"
#include "engine/kit/Kit.h"
#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "engine/platform/DialogService.h"
#include "products/tzq/FingeringCalculator.h"
#include "products/tzq/Tessaly.h"
#include "standin/host/StandinHost.h"
#include "standin/score/SimulatedSelection.h"
#include "standin/server/HostServer.h"
#include "support/StandinRoad.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
namespace tessaly_road_test
{
using platform::DialogService;
using standin::ScoreModel;

// The guitar voicing tool on the whole road in one process: the kernel and its host link here,
// the stand-in host's server on its own thread running the real engine and tool scripts on the
// lead sheet.
struct TessalyRoadTest : ::testing::Test
{
    TessalyRoadTest()
    {
        // Both installs come before loadPlugins(), so that the files are in place when the host
        // loads its plugins.
        kit.getProductMgr().installPlgFilesForProducts ({ "TZQ" });
        engine::installEnginePlgFileBeside (KitPaths::getKitRoot().getChildFile ("App/Noxara.app"));

        host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot(), 20240800, false });
        for (const auto& problem : host->loadPlugins())
            ADD_FAILURE() << problem.toString();
        juce::String error;
        score = host->openScoreText (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/lead-sheet.json").loadFileAsString(), error);
        // gtest's ASSERT macros return from the function and cannot be used in a constructor, so a
        // score that fails to open stops the test with an exception carrying the reason.
        if (score == nullptr)
            throw std::runtime_error (error.toStdString());

        // Answers a request at once, so no dialog can hold up the test, and keeps its text for the
        // failure output. It is set before connecting so that alerts from that step are caught
        // too.
        DialogService::setInterceptorForTesting ([this] (const DialogService::Request& request) {
            alerts.add (request.message);
            return DialogService::Answer::confirmed;
        });
        quill::test::connectToStandin (kit.getComm()->getWebSocketManager(), *host, server, alerts);
    }

    ~TessalyRoadTest() override
    {
        // The host is declared after the server and would be destroyed before it, so the
        // connection and the server are stopped here, while the members still exist. The
        // interceptor is cleared because its lambda holds this.
        kit.getComm()->shutDown();
        server.stop();
        DialogService::setInterceptorForTesting ({});
    }

    bool handled (const juce::String& method) const
    {
        for (const auto& invocation : server.getHandledInvocations())
            if (invocation.targetScript == "NOX_Tessaly" && invocation.method == method)
                return true;
        return false;
    }

    int chordSymbolsIn (int staff, int bar)
    {
        // The bar must exist, as the result of findBar is used directly. Callers compare counts
        // from before and after, so symbols already on the lead sheet do not matter.
        int count = 0;
        for (auto& o : score->getModel().findBar (staff, bar)->objects)
            count += o->kind == ScoreModel::Kind::chordSymbol ? 1 : 0;
        return count;
    }

    Kit kit { KitShellKind::plugin };
    standin::HostServer server;
    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
    juce::StringArray alerts;
};

TEST_F (TessalyRoadTest, AChordNamedInTheToolIsWrittenAtTheSelectedNote)
{
    // The user opens the tool from the host's menu; the application opens its window.
    const auto run = host->call ("NOX_Tessaly", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    EXPECT_EQ (kit.getComm()->processHostOutbox(), 1);
    auto* tool = dynamic_cast<tzq::Tessaly*> (kit.getProductMgr().findProductByCode ("TZQ"));
    ASSERT_NE (tool, nullptr);
    ASSERT_NE (tool->getGadget(), nullptr);

    // The quarter note E4 at the end of bar 2, selected on its own.
    auto& model = score->getModel();
    standin::SimulatedSelection::clear (model);
    std::shared_ptr<ScoreModel::BarObject> note;
    for (auto& o : model.findBar (1, 2)->objects)
        if (o->kind == ScoreModel::Kind::noteRest && o->position == 768)
            note = o;
    // A quarter lasts 256 here, so 768 = 3 x 256 is the fourth quarter of the bar. The shared
    // pointer keeps the object readable after the bar has dropped it.
    ASSERT_NE (note, nullptr);
    ASSERT_EQ (note->notes.size(), 1u);
    note->selected = true;
    const auto symbolsBefore = chordSymbolsIn (1, 2);

    bool loaded = false;
    tool->getGadget()->getChordLoader().remoteLoadChord ("F", [&loaded] { loaded = true; });
    // An alert ends the wait as well, so a refused chord fails at once with its message instead of
    // using up the ten seconds.
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return loaded || ! alerts.isEmpty(); }, 10000));
    ASSERT_TRUE (loaded) << alerts.joinIntoString ("\n");
    const tzq::State state (tool->getState());
    EXPECT_EQ (state.getChord().getName(), "F");
    EXPECT_EQ (state.getChord().getMidiPitches(), std::vector<int> ({ 53, 57, 60 }));
    EXPECT_EQ (chordSymbolsIn (1, 2), symbolsBefore);

    // The window shows the calculator's first variation.
    const auto variations = tzq::FingeringCalculator (state).calculateVariations (state.getChord());
    ASSERT_FALSE (variations.empty());
    tool->getState().setProperty (tzq::State::fingering, variations.front().toString(), nullptr);

    tool->getGadget()->onApply();
    const auto written = quill::test::pumpMessagesUntil ([&] { return handled ("apply"); }, 10000);
    // Host errors are reported before the ASSERT, which would leave the test without showing why
    // apply was not handled.
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
    ASSERT_TRUE (written);
    // Let the reply come back; a failure would show an alert.
    quill::test::pumpMessagesUntil ([] { return false; }, 300);

    juce::StringArray found;
    for (auto& o : model.findBar (1, 2)->objects)
        if (o->kind == ScoreModel::Kind::noteRest && o->position == 768)
        {
            juce::StringArray pitches;
            for (auto& n : o->notes)
                pitches.add (juce::String (n->pitch));
            found.add (pitches.joinIntoString (" ") + " for " + juce::String (o->duration));
        }
    // Frets 1 3 3 2 1 1 on the open pitches 40 45 50 55 59 64 give 41 48 53 57 60 65. A single
    // entry shows that the chord replaced the E4, and 256 that it kept the quarter's length.
    EXPECT_EQ (found, juce::StringArray ({ "41 48 53 57 60 65 for 256" }));
    EXPECT_TRUE (note->deleted);
    EXPECT_EQ (chordSymbolsIn (1, 2), symbolsBefore) << "no chord symbol is left behind";
    EXPECT_EQ (model.playLineBar, 2);
    EXPECT_EQ (model.playLinePosition, 768);
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
}
} // namespace tessaly_road_test
} // namespace
