#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

class Product;

// The process-wide list of known tools, each a product code with a factory. Entries are
// never removed; entries with the same code may coexist and the first one wins.
// A ProductRegistry object is a handle without state of its own.
class ProductRegistry
{
public:
    using Factory = std::function<std::unique_ptr<Product>()>;

    struct Entry
    {
        juce::String code;
        Factory factory;
    };

    static void addEntry (juce::String code, Factory factory);

    // Created on first use, so that registrations made while the program loads work
    // whatever the order in which translation units are initialised.
    static std::vector<Entry>& getEntries();

    // The first entry with exactly this code (letter case significant), or null.
    static const Entry* findFirst (juce::StringRef code);
};
