#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace core::db
{
// One text database: an INI-like file of "[section]" headers and "key=value" lines at
// <kit root>/<directory>/<name>.txt, read only (older releases kept their settings so).
class TextFileDatabase
{
public:
    using Section = std::map<juce::String, juce::String>;

    TextFileDatabase (juce::String directoryName, juce::String name);

    juce::File getDatabaseFile() const;

    // Replaces what was read before with the file's content; a missing or unreadable file
    // leaves the database empty, and a damaged line is skipped alone.
    void loadFileToMap();

    // Replaces what was read before with the content of these lines.
    void loadLinesToMap (const juce::StringArray& lines);

    // The value of the key in the section, or an empty text when either is missing.
    juce::String getVarFromMap (juce::String section, juce::String key) const;

    Section& getCreateSection (juce::String section);

private:
    juce::String directory;
    juce::String name;
    juce::String extension { "txt" };
    std::map<juce::String, Section> sections;
};
} // namespace core::db
