/*
 * Keeps tool codes and their factories in one function-local list that registration appends to and
 * lookup scans from the front, so an earlier entry hides later ones with the same code.
 */
#include "engine/product/ProductRegistry.h"

#include "engine/product/Product.h"

std::vector<ProductRegistry::Entry>& ProductRegistry::getEntries()
{
    static std::vector<Entry> entries;
    return entries;
}

void ProductRegistry::addEntry (juce::String code, Factory factory)
{
    getEntries().push_back ({ std::move (code), std::move (factory) });
}

// The pointer leads into the vector itself, so a later addEntry can invalidate it.
const ProductRegistry::Entry* ProductRegistry::findFirst (juce::StringRef code)
{
    for (const auto& entry : getEntries())
        if (entry.code == code)
            return &entry;
    return nullptr;
}
