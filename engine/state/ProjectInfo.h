/*
 * Holds the application's name and version as constant texts and hands each out as a new
 * juce::String.
 */
#pragma once

#include <juce_core/juce_core.h>

// The application's name and version texts.
class ProjectInfo
{
public:
    static const char* const projectName_;
    static const char* const versionString_;

    static juce::String getProjectName()   { return projectName_; }
    static juce::String getVersionString() { return versionString_; }
};
