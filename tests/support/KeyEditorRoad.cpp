#include "support/KeyEditorRoad.h"

#include "engine/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "engine/KitPaths.h"
#include "engine/comm/web-socket/WebSocketManager.h"
#include "products/nox/codecs/ScoreLoader.h"
#include "products/nox/core/NoxState.h"
#include "products/nox/core/Noxara.h"
#include "products/nox/core/actions/RetrieveScore.h"
#include "standin/host/StandinHost.h"
#include "support/NoxaraStandin.h"
#include "support/StandinRoad.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>

namespace quill::test
{
KeyEditorRoad::KeyEditorRoad()
{
    // The application's shell kind: set before the scripts are installed, which creates the tool.
    kit.getProductMgr().setShellKind (KitShellKind::standalone);
    NoxaraStandin::installScripts();

    standin = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot() });
    for (const auto& problem : standin->loadPlugins())
        ADD_FAILURE() << problem.toString();

    connectToStandin (kit.getComm()->getWebSocketManager(), *standin, server, alerts);
    product = dynamic_cast<nox::Noxara*> (kit.getProductMgr().getOrCreateProduct ("NOX"));
    EXPECT_NE (product, nullptr);

    // The user confirmed the welcome on an earlier run.
    if (product != nullptr)
        product->getNoxState().tree.setProperty (nox::NoxState::welcomeWizardFinished, true, nullptr);
}

KeyEditorRoad::~KeyEditorRoad()
{
    kit.getProductMgr().shutDownAllProducts();
    kit.getComm()->shutDown();
    server.stop();
}

standin::SimulatedScore& KeyEditorRoad::openDescription (const juce::String& json)
{
    juce::String error;
    auto opened = standin->openScoreText (json, error);
    EXPECT_NE (opened, nullptr) << error;
    return opened != nullptr ? *opened : standin->getScore();
}

standin::SimulatedScore& KeyEditorRoad::openSample (const juce::String& fileName)
{
    return openDescription (NoxaraStandin::sample (fileName).loadFileAsString());
}

nox::INoxara& KeyEditorRoad::noxara()
{
    return *product;
}

standin::ScoreModel& KeyEditorRoad::hostModel()
{
    return standin->getDesk().getActive()->getModel();
}

juce::var KeyEditorRoad::send (WebSocketAction& request, int timeoutMs)
{
    auto answered = std::make_shared<std::atomic<bool>> (false);
    auto reply = std::make_shared<juce::var>();
    request.setOnResponse ([answered, reply] (juce::var r)
    {
        *reply = r;
        *answered = true;
    });
    product->sendAction (request, false);

    if (! pumpMessagesUntil ([&] { return answered->load(); }, timeoutMs))
        ADD_FAILURE() << "no answer to \"" << request.getMethodName() << "\"";

    return *reply;
}

bool KeyEditorRoad::retrieveScore (bool includeTempoCurve, int timeoutMs)
{
    if (product == nullptr)
        return false;

    // As opening the tool does: after the welcome, fetch and decode.
    bool loaded = false;
    product->showWelcomeThen ([&]
    {
        nox::actions::RetrieveScore request;
        request.buildAndSetArg (includeTempoCurve);
        const auto reply = send (request, timeoutMs);

        if (! reply.isObject())
        {
            ADD_FAILURE() << "\"retrieveScore\" answered " << juce::JSON::toString (reply, true);
            return;
        }

        loaded = nox::score::io::ScoreLoader (product->getScore(), *product).load (reply, nox::score::io::DecodeMode::full);
        EXPECT_TRUE (loaded) << "the reply could not be decoded";
    });
    return loaded;
}

bool KeyEditorRoad::waitForHost (const std::function<bool (standin::ScoreModel&)>& predicate, int timeoutMs)
{
    return pumpMessagesUntil ([&] { return predicate (hostModel()); }, timeoutMs);
}

void KeyEditorRoad::expectNoErrors() const
{
    for (const auto& e : standin->getInvocationErrors())
        ADD_FAILURE() << e.toString();
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
}
} // namespace quill::test
