#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace quill::test
{
// Installs the application as setup mode does, empties its temporary folder and starts the
// stand-in program on a free port, which runs the plug-in's menu entry; the application then
// receives it. Returns the application's temporary folder. The preparation runs just before
// the stand-in starts (to place files the application reads at start); with an output file
// the stand-in's standard output (every frame it receives) goes there.
juce::File startStandinRunning (juce::ChildProcess& standin, const juce::String& plugin,
                                const juce::StringArray& extraArguments = {},
                                const std::function<void()>& prepare = {}, const juce::File& output = {});

// Makes the stand-in started above run its plug-ins' menu entries again (a further pick);
// false when it is not found.
bool pickMenuEntriesAgain();

// Whether the application received the host's first message, a menu pick of the tool.
bool receivedMenuPick (const juce::File& temp, const juce::String& code);
} // namespace quill::test
