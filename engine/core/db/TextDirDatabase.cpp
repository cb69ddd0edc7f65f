/*
 * Forwards each call to the one TextFileDatabase kept under the given name, so lookups see what
 * the latest loadFileToMap for that name read.
 */
#include "engine/core/db/TextDirDatabase.h"

namespace core::db
{
TextDirDatabase::TextDirDatabase (juce::String directoryName) : directory (std::move (directoryName)) {}

bool TextDirDatabase::fileExists (juce::String name)
{
    return getCreateFileDatabase (name).getDatabaseFile().existsAsFile();
}

void TextDirDatabase::loadFileToMap (juce::String name)
{
    getCreateFileDatabase (name).loadFileToMap();
}

juce::String TextDirDatabase::getVarFromMap (juce::String name, juce::String section, juce::String key)
{
    return getCreateFileDatabase (name).getVarFromMap (section, key);
}

TextFileDatabase& TextDirDatabase::getCreateFileDatabase (juce::String name)
{
    // For a new name operator[] inserts a null pointer; holding the slot by reference lets the
    // assignment below store the object in the map.
    auto& database = databases[name];
    if (database == nullptr)
        database = std::make_unique<TextFileDatabase> (directory, name);
    return *database;
}
} // namespace core::db
