/*
 * Wraps one tab node and unpacks the old single-text "config" form into separate properties.
 * Constructing a tab on a valid tree triggers the unpacking, so code that goes through this class
 * works with the separate properties. importLegacyConfigBlob can also be called directly with a
 * text from elsewhere, as AutomLegacyConverter does.
 */
#include "products/nox/core/AutomationTab.h"

#include <optional>
#include <utility>
#include <vector>

namespace nox::preferences
{
const juce::Identifier AutomationTab::TAB ("TAB");
const juce::Identifier AutomationTab::index ("index");
const juce::Identifier AutomationTab::show ("show");
const juce::Identifier AutomationTab::controlId ("controlId");
const juce::Identifier AutomationTab::tabLabel ("tabLabel");
const juce::Identifier AutomationTab::colorPreset ("colorPreset");
const juce::Identifier AutomationTab::config ("config");

AutomationTab::AutomationTab (juce::ValueTree t)
    : tree (std::move (t))
{
    if (tree.isValid())
        migrateConfigPropertyIfPresent();
}

void AutomationTab::migrateConfigPropertyIfPresent()
{
    if (! tree.hasProperty (config))
        return;

    // The text is copied out first, because the import removes the property it came from. An empty
    // config is simply dropped.
    const auto blob = tree[config].toString();
    if (blob.isNotEmpty())
        importLegacyConfigBlob (tree, blob);
    else
        tree.removeProperty (config, nullptr);
}

bool AutomationTab::isConfigured() const
{
    if (! tree.isValid())
        return false;

    if (tree.hasProperty (config) && tree[config].toString().isNotEmpty())
        return true;

    // The show flag is left out on purpose of this test: a tab that has only that property is not
    // configured.
    for (const auto& key : { tabLabel, controlId, colorPreset })
        if (tree.hasProperty (key) && tree[key].toString().isNotEmpty())
            return true;
    return false;
}

void AutomationTab::importLegacyConfigBlob (juce::ValueTree tab, const juce::String& blob)
{
    if (! tab.isValid() || blob.isEmpty())
        return;

    // For {show:false,tabLabel:"Vol: A, B"} the pieces are show:false and tabLabel:"Vol: A, B",
    // which give show = false and the label Vol: A, B.
    const auto body = blob.trimCharactersAtStart ("{").trimCharactersAtEnd ("}");

    // Separators inside double quotes do not split, and the quotes stay in the piece.
    juce::StringArray pieces;
    pieces.addTokens (body, ",", "\"");

    // Keys are matched exactly, case included; of a repeated key the first pair counts.
    std::vector<std::pair<juce::String, juce::String>> pairs;
    const auto valueOf = [&pairs] (const juce::String& key) -> std::optional<juce::String>
    {
        for (const auto& [k, v] : pairs)
            if (k == key)
                return v;
        return std::nullopt;
    };

    for (const auto& piece : pieces)
    {
        juce::StringArray parts;
        // Quotes protect colons here as they do commas above. Of an unquoted a:b:c only a and b
        // are used.
        parts.addTokens (piece, ":", "\"");
        if (parts.size() < 2 || parts[0].isEmpty())
            continue;

        const auto key = parts[0].trim();
        if (! valueOf (key))
            pairs.emplace_back (key, parts[1].trimCharactersAtStart ("\"").trimCharactersAtEnd ("\""));
    }

    // Any text other than exactly "false" turns show on. A key missing from the text leaves the
    // tab's existing property alone, here and below.
    if (const auto v = valueOf ("show"))
        tab.setProperty (show, *v != "false", nullptr);
    if (const auto v = valueOf ("controlId"))
        tab.setProperty (controlId, *v, nullptr);
    if (const auto v = valueOf ("tabLabel"))
        tab.setProperty (tabLabel, *v, nullptr);
    if (const auto v = valueOf ("colorPreset"))
        tab.setProperty (colorPreset, *v, nullptr);

    // Removed last, so that the next AutomationTab built on this node finds nothing to import and
    // later edits aren't overwritten.
    tab.removeProperty (config, nullptr);
}
} // namespace nox::preferences
