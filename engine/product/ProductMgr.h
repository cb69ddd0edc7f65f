#pragma once

#include "engine/comm/IProductMessageHandler.h"
#include "engine/product/KitShellKind.h"
#include "engine/product/Product.h"

#include <map>
#include <memory>
#include <vector>

class IActionSender;
class ProductRegistry;
namespace comm { class Comm; }

// Creates each tool from the registry the first time it is addressed, keeps it until quit,
// routes the host's messages to it and installs the tools' score-side scripts.
class ProductMgr : public IProductMessageHandler
{
public:
    ProductMgr (IActionSender& sender, ProductRegistry& registry);
    ~ProductMgr() override;

    // Handed to every tool created afterwards, and to those already live.
    void setComm (comm::Comm& comm);
    // Detaches every tool from the host link before the link is destroyed.
    void clearComm();
    void setShellKind (KitShellKind kind) { shellKind = kind; }
    // How a tool asks the application to quit; handed to every tool created afterwards.
    void setRequestQuit (std::function<void()> quit) { requestQuit = std::move (quit); }

    void processHostMessageStr (juce::String code, juce::String message, juce::String payload) override;

    Product* getOrCreateProduct (juce::String code);
    Product* findProductByCode (juce::StringRef code) const;

    void installPlgFilesForProducts (std::vector<juce::String> codes);
    void installPlgFileForProduct (juce::String code);
    void installEnginePlgFile();

    void shutDownAllProducts();

private:
    std::map<juce::String, std::unique_ptr<Product>> products;
    IActionSender& actionSender;
    ProductRegistry& registry;
    comm::Comm* comm = nullptr;
    KitShellKind shellKind = KitShellKind::standalone;
    std::function<void()> requestQuit;

    JUCE_DECLARE_NON_COPYABLE (ProductMgr)
};
