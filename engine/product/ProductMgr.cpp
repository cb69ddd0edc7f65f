/*
 * Owns the tools in a map keyed by code and makes each one on first demand with its registered
 * factory. Host messages and script installation both go through getOrCreateProduct, so either can
 * bring a tool to life. Returned pointers are borrowed: the map keeps ownership.
 */
#include "engine/product/ProductMgr.h"

#include "engine/state/EngineInstall.h"
#include "engine/product/ProductRegistry.h"
#include "engine/state/TreeFiles.h"

ProductMgr::ProductMgr (IActionSender& sender, ProductRegistry& reg)
    : actionSender (sender), registry (reg)
{
}

ProductMgr::~ProductMgr() = default;

void ProductMgr::setComm (comm::Comm& c)
{
    comm = &c;
    // Tools keep their own copy of the pointer, so those already made must be updated too; later
    // ones get it in getOrCreateProduct.
    for (auto& [code, product] : products)
        product->comm = comm;
}

void ProductMgr::clearComm()
{
    comm = nullptr;
    // Reaches every live tool, so that none keeps a pointer to a link that is going away.
    for (auto& [code, product] : products)
        product->comm = nullptr;
}

Product* ProductMgr::getOrCreateProduct (juce::String code)
{
    if (auto* live = findProductByCode (code))
        return live;

    const auto* entry = registry.findFirst (code);
    // An unknown code and an entry with an empty factory both end in null.
    if (entry == nullptr || ! entry->factory)
        return nullptr;

    auto product = entry->factory();
    if (product == nullptr)
        return nullptr;

    // Set only after the factory returns, so a tool's constructor cannot use the host link yet.
    // comm may still be null here; setComm then supplies it.
    product->actionSender = &actionSender;
    product->comm = comm;
    product->shellKind = shellKind;
    product->requestQuit = requestQuit;

    // The raw pointer is taken before the move empties product.
    auto* result = product.get();
    products[code] = std::move (product);
    return result;
}

Product* ProductMgr::findProductByCode (juce::StringRef code) const
{
    const auto found = products.find (juce::String (code));
    return found != products.end() ? found->second.get() : nullptr;
}

void ProductMgr::processHostMessageStr (juce::String code, juce::String message, juce::String payload)
{
    if (getOrCreateProduct (code) == nullptr)
        return;

    // Found again by its code: opening a tool may run a modal loop in which anything can happen.
    if (auto* product = findProductByCode (code))
        product->processHostMessageStr (message, payload);
}

void ProductMgr::installPlgFileForProduct (juce::String code)
{
    // A code without a tool is skipped silently, so one unknown code in a list does not stop the
    // others.
    if (auto* product = getOrCreateProduct (code))
        TreeFiles::replaceWithCrlfText (product->getPlgFile(), product->getPlgFileContents());
}

void ProductMgr::installPlgFilesForProducts (std::vector<juce::String> codes)
{
    for (const auto& code : codes)
        installPlgFileForProduct (code);
}

void ProductMgr::installEnginePlgFile()
{
    engine::installEnginePlgFile();
}

void ProductMgr::shutDownAllProducts()
{
    // Moved out first, so that a tool that sends or looks up tools while it is destroyed
    // finds a consistent, empty map.
    auto dying = std::move (products);
    // A moved-from map has no guaranteed contents, so it is cleared explicitly before the tools
    // are destroyed.
    products.clear();
    dying.clear();
}
