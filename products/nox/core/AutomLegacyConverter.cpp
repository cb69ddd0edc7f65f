/*
 * Copies old automation tabs from a text database into the preferences, one text value per tab.
 * migrateInto decides whether to import at all, and migrateAutomationMaps does the reading.
 */
#include "products/nox/core/AutomLegacyConverter.h"

#include "engine/core/db/TextDirDatabase.h"

namespace nox::preferences
{
bool AutomLegacyConverter::migrateInto (NoxPreferences& preferences, bool preferencesFileExisted)
{
    if (preferencesFileExisted)
        return false;

    core::db::TextDirDatabase database ("Preferences");
    bool migrated = false;
    migrateAutomationMaps (database, preferences, migrated);
    return migrated;
}

void AutomLegacyConverter::migrateAutomationMaps (core::db::TextDirDatabase& database,
                                                  NoxPreferences& preferences, bool& migrated)
{
    if (! database.fileExists ("automation"))
        return;

    database.loadFileToMap ("automation");
    for (int i = 0; i < 8; ++i)
    {
        // Index 3, for example, reads key "tab3".
        const auto value = database.getVarFromMap ("automation", "tabs", "tab" + juce::String (i));
        if (value.isEmpty())
            continue;

        // The tab is created only after the value proved non-empty, so blank entries leave no
        // empty tabs behind.
        auto tab = preferences.getOrCreateAutomation().getOrCreateTab ("automation", i);
        AutomationTab::importLegacyConfigBlob (tab.tree, value);
        migrated = true;
    }
}
} // namespace nox::preferences
