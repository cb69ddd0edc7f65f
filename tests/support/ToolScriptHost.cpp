#include "support/ToolScriptHost.h"

#include "engine/EngineInstall.h"
#include "engine/KitPaths.h"
#include "engine/ProductMgr.h"
#include "engine/ProductRegistry.h"
#include "standin/host/StandinHost.h"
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
    FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr products (sender, registry);
    return loadToolScripts (products, codes);
}
} // namespace quill::test
