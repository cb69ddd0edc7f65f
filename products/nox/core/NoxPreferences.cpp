/*
 * Keeps the automation preferences in one tree tied to the product's preferences file.
 * Construction and loading both run the same layout step, since either can bring in a tree of the
 * older shape. Loading then lets the legacy converter add to the tree.
 */
#include "products/nox/core/NoxPreferences.h"

#include "engine/product/Product.h"
#include "products/nox/core/AutomLegacyConverter.h"

namespace nox::preferences
{
const juce::Identifier NoxPreferences::NOX_PREFERENCES ("NOX_PREFERENCES");

NoxPreferences::NoxPreferences (juce::ValueTree t)
    : tree (std::move (t))
{
    normalizeAutomationLayout();
}

void NoxPreferences::normalizeAutomationLayout()
{
    static const juce::Identifier AUTOMATION_MAP ("AUTOMATION_MAP");

    if (! tree.getChildWithName (AUTOMATION_MAP).isValid())
        return;

    auto automation = getOrCreateAutomation();
    // Counts down so that removing child i leaves the indices still to visit unchanged.
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        auto child = tree.getChild (i);
        if (! child.hasType (AUTOMATION_MAP))
            continue;
        // Detached first, as a ValueTree node can have just one parent; the child handle keeps it
        // alive meanwhile.
        tree.removeChild (i, nullptr);
        automation.tree.appendChild (child, nullptr);
    }
}

Automation NoxPreferences::getOrCreateAutomation()
{
    return Automation (tree.getOrCreateChildWithName (Automation::AUTOMATION, nullptr));
}

void NoxPreferences::loadFromFile (Product& product)
{
    // Sampled before saveToFile() can create the file and hide that none existed.
    const bool fileExisted = product.getPreferencesDir().getChildFile (fileName).existsAsFile();
    product.attemptRetrievePreferencesFile (tree, fileName);
    normalizeAutomationLayout();

    if (AutomLegacyConverter::migrateInto (*this, fileExisted))
        saveToFile (product);
}

void NoxPreferences::saveToFile (Product& product) const
{
    product.storePreferencesFile (tree, fileName);
}
} // namespace nox::preferences
