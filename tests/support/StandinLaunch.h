#pragma once

#include <juce_core/juce_core.h>

namespace quill::test
{
// Installs the application as setup mode does, empties its temporary folder and starts the
// stand-in program on a free port, which runs the plug-in's menu entry; the application then
// receives it. Returns the application's temporary folder.
juce::File startStandinRunning (juce::ChildProcess& standin, const juce::String& plugin,
                                const juce::StringArray& extraArguments = {});

// Whether the application received the host's first message, a menu pick of the tool.
bool receivedMenuPick (const juce::File& temp, const juce::String& code);
} // namespace quill::test
