#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace standin
{
// What the scripts asked of the host that a test wants to see: message boxes (never shown),
// trace lines, menu entries and application launches.
struct HostRecords
{
    struct Launch
    {
        juce::String path;
        juce::StringArray parameters;
        bool started = false; // whether the launch hook started it
    };

    struct MenuEntry
    {
        juce::String plugin;
        juce::String text;
        juce::String method;
    };

    juce::StringArray messageBoxes;   // MessageBox texts
    juce::StringArray questions;      // YesNoMessageBox texts
    juce::StringArray traces;         // Trace lines
    std::vector<Launch> launches;
    std::vector<MenuEntry> menuEntries;

    void clear();
};
} // namespace standin
