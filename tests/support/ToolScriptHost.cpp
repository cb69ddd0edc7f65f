#include "support/ToolScriptHost.h"

#include "engine/state/EngineInstall.h"
#include "engine/state/KitPaths.h"
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "standin/host/StandinHost.h"
#include "standin/score/ScoreDescriptionLoader.h"
#include "support/FakeActionSender.h"

#include <gtest/gtest.h>

namespace quill::test
{
std::unique_ptr<standin::StandinHost> loadToolScripts (ProductMgr& products, const std::vector<juce::String>& codes)
{
    products.installPlgFilesForProducts (codes);
    engine::installEnginePlgFileBeside (KitPaths::getKitRoot().getChildFile ("App/Noxara.app"));
    KitPaths::getTempDirectory().createDirectory();

    auto host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot(), 20240800, false });
    for (const auto& problem : host->loadPlugins())
        ADD_FAILURE() << problem.toString();
    return host;
}

std::unique_ptr<standin::StandinHost> loadToolScripts (const std::vector<juce::String>& codes)
{
    // These three end with the call, so only the host outlives it; a test that goes on using the
    // products needs the other overload.
    FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr products (sender, registry);
    return loadToolScripts (products, codes);
}

std::shared_ptr<standin::SimulatedScore> openSampleAs (standin::StandinHost& host, const juce::String& sample, const juce::File& file)
{
    standin::ScoreModel content;
    juce::String error;
    EXPECT_TRUE (standin::ScoreDescriptionLoader::loadFile (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/" + sample),
                                                            content, error)) << error;
    // The whole parent folder is deleted with all it holds, so the file needs a folder of its own.
    file.getParentDirectory().deleteRecursively();
    file.getParentDirectory().createDirectory();
    content.fileName = file.getFullPathName();
    return host.getDesk().open (std::move (content));
}
} // namespace quill::test
