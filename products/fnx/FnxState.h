#pragma once

#include "products/fnx/FnxConstants.h"

#include <juce_data_structures/juce_data_structures.h>

namespace fnx
{
// The stem export tool's options tree ("FNX_STATE", file "Fennimax.xml"): the audio format
// and its settings, each "Default" while absent; the window's place lives in it too.
class FnxState
{
public:
    static inline const juce::Identifier type { "FNX_STATE" };
    static inline const juce::Identifier audioFormat { "audioFormat" };
    static inline const juce::Identifier bitDepth { "bitDepth" };
    static inline const juce::Identifier bitRate { "bitRate" };
    static inline const juce::Identifier sampleRate { "sampleRate" };

    explicit FnxState (juce::ValueTree tree) : tree (std::move (tree)) {}

    // The value as stored, "Default" when absent.
    juce::String get (const juce::Identifier& key) const
    {
        return tree.hasProperty (key) ? tree[key].toString() : juce::String (FnxConstants::kDefault);
    }

    juce::ValueTree getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace fnx
