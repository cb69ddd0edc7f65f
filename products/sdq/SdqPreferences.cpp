/*
 * Reads and writes two text properties on a shared tree. Nothing is cached here, so a change made
 * through one copy is seen by the others at the next read.
 */
#include "products/sdq/SdqPreferences.h"

namespace sdq
{
const juce::Identifier SdqPreferences::type { "PREFERENCES" };
const juce::Identifier SdqPreferences::presetMode { "presetMode" };
const juce::Identifier SdqPreferences::userPresetFile { "userPresetFile" };

SdqPreferences::SdqPreferences() : tree (type)
{
}

bool SdqPreferences::usesUserPreset() const
{
    // An absent property reads as an empty text, which differs from "User". The comparison
    // respects case, so "user" also means the factory preset.
    return tree[presetMode].toString() == userMode;
}

void SdqPreferences::setPresetMode (const juce::String& mode)
{
    // No undo manager is passed, so a change of preference does not become an undo step.
    tree.setProperty (presetMode, mode, nullptr);
}

juce::String SdqPreferences::getUserPresetFile() const
{
    return tree[userPresetFile].toString();
}

void SdqPreferences::setUserPresetFile (const juce::String& path)
{
    tree.setProperty (userPresetFile, path, nullptr);
}
} // namespace sdq
