#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace nox
{
// The tempo editor's snap step. A handle on the tempo state's SNAPPING tree; copies share it.
class Snapping
{
public:
    static const juce::Identifier SNAPPING;
    static const juce::Identifier enabled;
    static const juce::Identifier ticks;

    explicit Snapping (juce::ValueTree tree);

    // "off" switches snapping off (step 0); any other text switches it on with the text's
    // leading number as the step.
    void utilSetTicksWithOff (juce::String text);
    // The step as decimal text, or "off" for a step of 0.
    juce::String utilGetTicksWithOff() const;

    juce::ValueTree tree;
};
} // namespace nox
