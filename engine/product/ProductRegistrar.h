#pragma once

#include "engine/product/Product.h"
#include "engine/product/ProductRegistry.h"

// Constructing one adds the tool class T to the registry under T's product code.
// Every tool class holds one as its static member registrar_, so it registers while the
// program loads.
template <typename T>
class ProductRegistrar
{
public:
    explicit ProductRegistrar (ProductRegistry::Factory factory)
    {
        ProductRegistry::addEntry (T::productCode, std::move (factory));
    }

    static std::unique_ptr<Product> defaultFactory() { return std::make_unique<T>(); }
};
