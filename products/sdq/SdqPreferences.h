#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace sdq
{
// The flute tool's preferences tree (PREFERENCES): which fingering preset "Auto" uses.
// Copies share one tree; an absent key reads as its default.
class SdqPreferences
{
public:
    static const juce::Identifier type;
    static const juce::Identifier presetMode;
    static const juce::Identifier userPresetFile;

    static constexpr const char* factoryMode = "Factory";
    static constexpr const char* userMode = "User";

    // A new, empty PREFERENCES tree.
    SdqPreferences();
    explicit SdqPreferences (juce::ValueTree treeToWrap) : tree (std::move (treeToWrap)) {}

    juce::ValueTree getTree() const { return tree; }

    // True only for "User"; absent or any other text is the factory preset.
    bool usesUserPreset() const;
    void setPresetMode (const juce::String& mode);

    // The full path of the user's preset file; empty when none is named.
    juce::String getUserPresetFile() const;
    void setUserPresetFile (const juce::String& path);

private:
    juce::ValueTree tree;
};
} // namespace sdq
