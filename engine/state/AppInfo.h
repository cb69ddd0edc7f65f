#pragma once

#include <juce_core/juce_core.h>

// Contact details that alerts name.
class AppInfo
{
public:
    juce::String getSupportEmail() const;
};
