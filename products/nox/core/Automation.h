#pragma once

#include "products/nox/core/AutomationTab.h"

namespace nox::preferences
{
// The automation part of the preferences: named maps of tabs (the main tool uses the map
// "automation"). A handle on the AUTOMATION tree; copies share it.
class Automation
{
public:
    static const juce::Identifier AUTOMATION;

    explicit Automation (juce::ValueTree tree);

    // The first AUTOMATION_MAP named so (case-sensitive), or an invalid tree.
    juce::ValueTree getAutomationMap (const juce::String& mapName) const;
    juce::ValueTree getOrCreateAutomationMap (const juce::String& mapName);

    // The first TAB of the map with that index, or an invalid tree.
    juce::ValueTree findTabTree (const juce::ValueTree& map, int index) const;
    juce::ValueTree getOrCreateTabTree (juce::ValueTree map, int index);

    // True when the map exists and at least one of its tabs is configured.
    bool hasAutomationMap (const juce::String& mapName) const;

    // Creates nothing: invalid when the map or the tab is missing.
    AutomationTab getTab (const juce::String& mapName, int index) const;
    AutomationTab getOrCreateTab (const juce::String& mapName, int index);

    juce::ValueTree tree;
};
} // namespace nox::preferences
