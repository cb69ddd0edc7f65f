#include "engine/state/EngineInstall.h"
#include "engine/kit/Kit.h"
#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "engine/platform/DialogService.h"
#include "products/sdq/Sandivar.h"
#include "products/sdq/SdqFactoryPreset.h"
#include "products/sdq/SdqFingeringMapper.h"
#include "standin/host/StandinHost.h"
#include "standin/server/HostServer.h"
#include "support/FluteDiagramHoles.h"
#include "support/StandinRoad.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace
{
namespace sandivar_road_test
{
using standin::ScoreModel;

// The flute tool on the whole road in one process: the kernel and its host link here, the
// stand-in host's server on its own thread running the real engine and tool scripts on the
// flute sample (the factory preset's notes, a G4, a B flat, a tie and a chord, all selected).
struct SandivarRoadTest : ::testing::Test
{
    SandivarRoadTest()
    {
        platform::DialogService::setInterceptorForTesting ([this] (const platform::DialogService::Request& request) {
            messages.add (request.message);
            return platform::DialogService::Answer::confirmed;
        });
        kit.getProductMgr().installPlgFilesForProducts ({ "SDQ" });
        engine::installEnginePlgFileBeside (KitPaths::getKitRoot().getChildFile ("App/Noxara.app"));

        host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot(), 20240800, false });
        for (const auto& problem : host->loadPlugins())
            ADD_FAILURE() << problem.toString();
        juce::String error;
        score = host->openScoreText (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/flute.json").loadFileAsString(), error);
        if (score == nullptr)
            throw std::runtime_error (error.toStdString());

        quill::test::connectToStandin (kit.getComm()->getWebSocketManager(), *host, server, alerts);
    }

    ~SandivarRoadTest() override
    {
        kit.getComm()->shutDown();
        server.stop();
        platform::DialogService::setInterceptorForTesting ({});
    }

    bool invoked (const juce::String& method) const
    {
        for (const auto& invocation : server.getHandledInvocations())
            if (invocation.targetScript == "NOX_Sandivar" && invocation.method == method)
                return true;
        return false;
    }

    Kit kit { KitShellKind::plugin };
    standin::HostServer server;
    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
    juce::StringArray alerts, messages;
};

TEST_F (SandivarRoadTest, AutoPlacesOneDiagramAtEveryNoteThePresetKnows)
{
    // The user opens the tool from the host's menu; the application opens its window.
    const auto run = host->call ("NOX_Sandivar", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    EXPECT_EQ (kit.getComm()->processHostOutbox(), 1);
    auto* tool = dynamic_cast<sdq::Sandivar*> (kit.getProductMgr().findProductByCode ("SDQ"));
    ASSERT_NE (tool, nullptr);
    ASSERT_NE (tool->getGadget(), nullptr);

    tool->getGadget()->onAutoInsert();
    const auto arrived = quill::test::pumpMessagesUntil ([&] { return invoked ("autoInsertApply"); }, 10000);
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
    ASSERT_TRUE (arrived);

    sdq::SdqFingeringMapper factory { sdq::SdqPreferences() };
    factory.loadPresetFromString (sdq::SdqFactoryPreset::get());

    // Where a diagram belongs: at each note-rest whose last note sounds a pitch the preset
    // knows, however it is spelt, except the continuation of a tie.
    int expected = 0;
    for (int bar = 1; bar <= score->getModel().getBarCount(); ++bar)
    {
        std::map<int, juce::String> notes, diagrams;
        bool tiedBefore = false;
        for (auto& object : score->getModel().findBar (1, bar)->objects)
        {
            if (object->kind == ScoreModel::Kind::graphic)
            {
                EXPECT_FALSE (diagrams.count (object->position)) << "two diagrams in bar " << bar << " at " << object->position;
                diagrams[object->position] = quill::test::fluteHolesDrawn (object->text);
                continue;
            }
            for (auto& note : object->notes)
            {
                if (const auto fingering = factory.getFingeringForPitch (sdq::SdqFluteType::SixHole, note->pitch); fingering && ! tiedBefore)
                    notes[object->position] = fingering->toString();
                tiedBefore = note->tied;
            }
        }
        expected += (int) notes.size();
        EXPECT_EQ (diagrams, notes) << "bar " << bar;
    }
    EXPECT_EQ (expected, 19);
    // The B flat of bar 5 gets the diagram of A sharp 4 in bar 1.
    juce::String flat;
    for (auto& object : score->getModel().findBar (1, 5)->objects)
        if (object->kind == ScoreModel::Kind::graphic && object->position == 256)
            flat = quill::test::fluteHolesDrawn (object->text);
    EXPECT_EQ (flat, "111101");
    // The G4 has no fingering in the preset: the window says so.
    EXPECT_EQ (messages, juce::StringArray ("The preset has no fingering for G4. Those notes have no diagram."));
    EXPECT_TRUE (host->getInvocationErrors().isEmpty());
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
}
} // namespace sandivar_road_test
} // namespace
