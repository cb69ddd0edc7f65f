/*
 * Finds and creates automation tabs in a two-level tree, where maps are looked up by name and
 * their tabs by index. The find methods return an invalid tree on a miss, and the getOrCreate
 * methods build on them and append a new node only then. ValueTree copies share their node, so
 * changes made through a returned tree or tab reach the stored preferences.
 */
#include "products/nox/core/Automation.h"

namespace nox::preferences
{
namespace
{
const juce::Identifier AUTOMATION_MAP ("AUTOMATION_MAP");
const juce::Identifier mapNameKey ("mapName");
} // namespace

const juce::Identifier Automation::AUTOMATION ("AUTOMATION");

Automation::Automation (juce::ValueTree t)
    : tree (std::move (t))
{
}

juce::ValueTree Automation::getAutomationMap (const juce::String& mapName) const
{
    for (const auto& child : tree)
        if (child.hasType (AUTOMATION_MAP) && child[mapNameKey].toString() == mapName)
            return child;
    return {};
}

juce::ValueTree Automation::getOrCreateAutomationMap (const juce::String& mapName)
{
    if (auto map = getAutomationMap (mapName); map.isValid())
        return map;

    juce::ValueTree map (AUTOMATION_MAP);
    map.setProperty (mapNameKey, mapName, nullptr);
    tree.appendChild (map, nullptr);
    return map;
}

juce::ValueTree Automation::findTabTree (const juce::ValueTree& map, int index) const
{
    // A TAB without an index property reads as index 0, because a void var converts to 0.
    for (const auto& child : map)
        if (child.hasType (AutomationTab::TAB) && static_cast<int> (child[AutomationTab::index]) == index)
            return child;
    return {};
}

juce::ValueTree Automation::getOrCreateTabTree (juce::ValueTree map, int index)
{
    if (auto tab = findTabTree (map, index); tab.isValid())
        return tab;

    juce::ValueTree tab (AutomationTab::TAB);
    // The index is set before the tab is appended, so listeners on the map see a complete child.
    tab.setProperty (AutomationTab::index, index, nullptr);
    map.appendChild (tab, nullptr);
    return tab;
}

bool Automation::hasAutomationMap (const juce::String& mapName) const
{
    // A missing map is an invalid tree without children, so the loop ends at once. Wrapping a
    // child in AutomationTab also folds in an old config property, so this const query can change
    // the tree.
    for (const auto& child : getAutomationMap (mapName))
        if (AutomationTab (child).isConfigured())
            return true;
    return false;
}

AutomationTab Automation::getTab (const juce::String& mapName, int index) const
{
    const auto map = getAutomationMap (mapName);
    if (! map.isValid())
        return AutomationTab();
    return AutomationTab (findTabTree (map, index));
}

AutomationTab Automation::getOrCreateTab (const juce::String& mapName, int index)
{
    return AutomationTab (getOrCreateTabTree (getOrCreateAutomationMap (mapName), index));
}
} // namespace nox::preferences
