#pragma once

#include <juce_core/juce_core.h>

// Small helpers the tools share.
class Utils
{
public:
    // The path with "/" separators, shortened to at most maxLength characters for display:
    // the first part, "/.../" and the last part when that fits, otherwise the beginning of
    // the path followed by "...".
    static juce::String shortenPath (juce::String path, int maxLength);
};
