#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace nox::preferences
{
// One automation tab of the preferences: which controller it edits, its label, its colour
// preset and whether it is shown. A handle on a TAB tree, or on no tree when a lookup found
// nothing. Trees of the older layout carry the whole tab as one "config" text, which the
// handle converts into the separate keys as soon as it is made.
class AutomationTab
{
public:
    static const juce::Identifier TAB;
    static const juce::Identifier index;
    static const juce::Identifier show;
    static const juce::Identifier controlId;
    static const juce::Identifier tabLabel;
    static const juce::Identifier colorPreset;
    static const juce::Identifier config;

    explicit AutomationTab (juce::ValueTree tree = {});

    bool isValid() const { return tree.isValid(); }

    // A non-empty "config" is imported and removed; an empty one is only removed.
    void migrateConfigPropertyIfPresent();

    // True when the tab says anything of its own: a label, a controller or a colour preset
    // (or a legacy "config" still to import). "show" and "index" alone do not count.
    bool isConfigured() const;

    // Reads a legacy tab text such as {show:false,controlId:"7",tabLabel:"VOL"} into the tab's
    // keys and removes "config". Keys the text lacks keep their values; malformed pieces are
    // skipped; of a repeated key the first wins.
    static void importLegacyConfigBlob (juce::ValueTree tab, const juce::String& blob);

    juce::ValueTree tree;
};
} // namespace nox::preferences
