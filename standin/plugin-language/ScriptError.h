#pragma once

#include <juce_core/juce_core.h>

namespace standin
{
// Where and why a script stopped: the plug-in, its method, the line in the plug-in file.
struct ScriptError
{
    juce::String plugin;
    juce::String method;
    int line = 0;
    juce::String message;

    // "Plugin.Method, line N: message".
    juce::String toString() const;
};
} // namespace standin
