/*
 * Turns the dotted version text from ProjectInfo into three numbers and back into the short text
 * that follows the application's name. Going through integers is what drops leading zeros.
 */
#include "engine/state/AppVersion.h"

#include "engine/state/ProjectInfo.h"

namespace appInfo
{
juce::String getAppName()      { return ProjectInfo::getProjectName(); }
juce::String getAppShortName() { return "NOX"; }

void parseVersionComponents (const juce::String& version, int& major, int& minor, int& patch)
{
    const auto firstDot = version.indexOfChar ('.');
    // Without a dot the whole text is the major number, so "7" gives 7, 0 and 0.
    if (firstDot < 0)
    {
        major = version.getIntValue();
        minor = 0;
        patch = 0;
        return;
    }

    major = version.substring (0, firstDot).getIntValue();
    const auto rest = version.substring (firstDot + 1);
    const auto secondDot = rest.indexOfChar ('.');
    minor = (secondDot < 0 ? rest : rest.substring (0, secondDot)).getIntValue();
    patch = secondDot < 0 ? 0 : rest.substring (secondDot + 1).getIntValue();
}

void getVersionComponents (int& major, int& minor, int& patch)
{
    parseVersionComponents (ProjectInfo::getVersionString(), major, minor, patch);
}

juce::String shortVersionString (const juce::String& version)
{
    int major = 0, minor = 0, patch = 0;
    parseVersionComponents (version, major, minor, patch);
    auto text = juce::String (major) + "." + juce::String (minor);
    if (patch != 0)
        text << "." << patch;
    return text;
}

juce::String getAppVersionStringShort() { return shortVersionString (ProjectInfo::getVersionString()); }

juce::String getAppNameWithVersion() { return getAppName() + " " + getAppVersionStringShort(); }
} // namespace appInfo
