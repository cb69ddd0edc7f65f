#pragma once

#include "products/nox/core/NoxPreferences.h"

namespace core::db { class TextDirDatabase; }

namespace nox::preferences
{
// One-time import of the automation tabs that older releases kept in the text database
// "Preferences" (file "automation", section "tabs", keys tab0 to tab7).
class AutomLegacyConverter
{
public:
    // Imports only when no preferences file existed yet, so a file the user has saved is never
    // overlaid with old settings. Returns whether at least one tab was imported.
    static bool migrateInto (NoxPreferences& preferences, bool preferencesFileExisted);

    static void migrateAutomationMaps (core::db::TextDirDatabase& database, NoxPreferences& preferences,
                                       bool& migrated);
};
} // namespace nox::preferences
