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
std::unique_ptr<standin::StandinHost> startStandinWithToolScripts (std::vector<juce::String> productCodes)
{
    FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr products (sender, registry);
    products.installPlgFilesForProducts (std::move (productCodes));
    engine::installEnginePlgFileBeside (KitPaths::getKitRoot().getChildFile ("App/Noxara.app"));
    KitPaths::getTempDirectory().createDirectory();

    auto host = std::make_unique<standin::StandinHost> (standin::StandinHost::Options { KitPaths::getKitRoot(), 20240800, false });
    for (const auto& p : host->loadPlugins())
        ADD_FAILURE() << p.toString();
    return host;
}
} // namespace quill::test
