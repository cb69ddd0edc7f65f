#pragma once

#include <juce_core/juce_core.h>

// Name and version texts derived from ProjectInfo, as windows and alerts show them.
namespace appInfo
{
juce::String getAppName();
juce::String getAppShortName();

// Splits a "major.minor.patch" text; a missing patch reads as 0.
void parseVersionComponents (const juce::String& version, int& major, int& minor, int& patch);
void getVersionComponents (int& major, int& minor, int& patch);

// "2026.09.01" gives "2026.9.1"; a zero patch is left out ("3.4.0" gives "3.4").
juce::String shortVersionString (const juce::String& version);
juce::String getAppVersionStringShort();

juce::String getAppNameWithVersion();
} // namespace appInfo
