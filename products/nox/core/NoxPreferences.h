#pragma once

#include "products/nox/core/Automation.h"

class Product;

namespace nox::preferences
{
// The main tool's user preferences, kept as "nox-preferences.xml": the configuration of its
// automation tabs. A handle on the NOX_PREFERENCES tree; copies share it.
class NoxPreferences
{
public:
    static const juce::Identifier NOX_PREFERENCES;

    static constexpr const char* fileName = "nox-preferences.xml";

    // Brings a tree of the older layout into the current one at once.
    explicit NoxPreferences (juce::ValueTree tree);

    // Older releases kept the AUTOMATION_MAP trees directly under the root; they are moved
    // under AUTOMATION. A root without such children is left alone.
    void normalizeAutomationLayout();

    Automation getOrCreateAutomation();

    // The main tool's loading road: reads the product's preferences file into this handle's
    // tree (a missing or unreadable file leaves it as it is), brings it into the current
    // layout and, when no file existed yet, imports the tabs of the older text database and
    // writes the file at once when that found any.
    void loadFromFile (Product& product);
    void saveToFile (Product& product) const;

    juce::ValueTree tree;
};
} // namespace nox::preferences
