#pragma once

#include "engine/core/db/TextFileDatabase.h"

#include <map>
#include <memory>

namespace core::db
{
// The text databases of one folder under the kit root, by name. Each is made on its first
// mention and kept, with what it last read, for the life of this object.
class TextDirDatabase
{
public:
    explicit TextDirDatabase (juce::String directoryName);

    bool fileExists (juce::String name);
    void loadFileToMap (juce::String name);

    // Reads nothing: a database never loaded answers an empty text.
    juce::String getVarFromMap (juce::String name, juce::String section, juce::String key);

    TextFileDatabase& getCreateFileDatabase (juce::String name);

private:
    std::map<juce::String, std::unique_ptr<TextFileDatabase>> databases;
    juce::String directory;
};
} // namespace core::db
