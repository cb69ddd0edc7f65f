#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

namespace standin
{
// How the stand-in host presents itself to scripts.
struct ScriptHostSettings
{
    // Sibelius.GetUserSibeliusFolder(), returned with a trailing "/".
    juce::File userFolder;
    // Sibelius.GetUserApplicationDataFolder(), returned with a trailing "/".
    juce::File applicationDataFolder;
    // Text files may be read and written only inside this folder; empty means the user folder.
    juce::File sandbox;

    // Sibelius.ProgramVersion: a current host unless a test asks for one of 7510 or below.
    int programVersion = 20240800;
    juce::String osVersionString = "Mac OS X 14.0";
    juce::String pathSeparator = "/";

    // Called for Sibelius.LaunchApplication after the launch is recorded; returns whether it
    // started something. Without it launches are only recorded.
    std::function<bool (const juce::String& path, const juce::StringArray& parameters)> launchHook;

    // The answer of every YesNoMessageBox.
    bool yesNoAnswer = true;

    // A run stops with an error after this many statements (an endless loop) or this depth
    // of nested method calls (runaway recursion).
    std::int64_t maxStepsPerRun = 20000000;
    int maxCallDepth = 150;
};
} // namespace standin
