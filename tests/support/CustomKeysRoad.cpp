#include "support/CustomKeysRoad.h"

#include "engine/product/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "standin/score/SimulatedScore.h"
#include "support/StandinRoad.h"
#include "support/ToolScriptHost.h"

namespace quill::test
{
CustomKeysRoad::CustomKeysRoad (const juce::String& productCode)
{
    host = loadToolScripts (kit.getProductMgr(), { productCode });
    score = openSampleAs (*host, "custom-keys.json", host->getUserFolder().getChildFile ("Scores/Custom Keys.sib"));
    connectToStandin (kit.getComm()->getWebSocketManager(), *host, server, alerts);
    server.setDefaultHandler ([this] (const standin::HostServer::Invocation& invocation) {
        auto reply = host->answer (invocation);
        // The scripts run before the lock is taken; it covers only the append, since the test
        // reads answers from another thread.
        const std::scoped_lock guard (lock);
        answers.add (reply.methodRes);
        return reply;
    });
}

CustomKeysRoad::~CustomKeysRoad()
{
    // The handler uses host, lock and answers, which are declared after server and so destroyed
    // before it. The server is therefore stopped here, while they still exist.
    kit.getComm()->shutDown();
    server.stop();
}

std::vector<std::string> fullScoreSymbolsOf (standin::SimulatedScore& score, int staff, int bar)
{
    std::vector<std::string> found;
    // The bar must exist, as the result of findBar is used directly. Symbol 12 at dx 3, dy -4
    // reads "12@3/-4".
    for (auto& o : score.getModel().findBar (staff, bar)->objects)
        if (o->kind == standin::ScoreModel::Kind::symbol && o->shownIn == 1)
            found.push_back ((juce::String (o->symbolIndex) + "@" + juce::String (o->dx) + "/" + juce::String (o->dy)).toStdString());
    return found;
}
} // namespace quill::test
