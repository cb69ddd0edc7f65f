#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace standin
{
// One entry of a plug-in file: a label, an optional data text and optional child entries.
struct PlgEntry
{
    juce::String label;
    juce::String data;
    bool hasData = false;
    int line = 0;      // line of the label
    int dataLine = 0;  // line of the data's opening quote
    std::vector<PlgEntry> children;
};
} // namespace standin
