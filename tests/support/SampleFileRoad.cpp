#include "support/SampleFileRoad.h"

#include "engine/comm/Comm.h"
#include "engine/platform/Opener.h"
#include "engine/product/ProductMgr.h"
#include "support/StandinRoad.h"
#include "support/ToolScriptHost.h"

namespace quill::test
{
SampleFileRoad::SampleFileRoad (const juce::String& code, const juce::String& sample, const juce::String& scorePath)
    : productCode (code)
{
    host = loadToolScripts (kit.getProductMgr(), { productCode });
    const auto scoreFile = host->getUserFolder().getChildFile (scorePath);
    folder = scoreFile.getParentDirectory();
    score = openSampleAs (*host, sample, scoreFile);
    connectToStandin (kit.getComm()->getWebSocketManager(), *host, server, alerts);
    platform::Opener::setInterceptorForTesting ([this] (const juce::File& f) { opened.add (f); });
}

SampleFileRoad::~SampleFileRoad()
{
    // The interceptor is static and captures this object, so it must go before `opened` does. The
    // link is then shut down ahead of the server.
    platform::Opener::setInterceptorForTesting (nullptr);
    kit.getComm()->shutDown();
    server.stop();
}

Product* SampleFileRoad::runFromMenu (const juce::String& script)
{
    const auto run = host->call (script, "Run");
    EXPECT_TRUE (run.succeeded()) << run.error.toString();
    // One run must leave exactly one item in the outbox.
    EXPECT_EQ (kit.getComm()->processHostOutbox(), 1);
    return kit.getProductMgr().findProductByCode (productCode);
}

void SampleFileRoad::reportScriptErrors()
{
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
}
} // namespace quill::test
