#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace bnk
{
// The drum sticking tool's state tree (BNK_STATE): its one option, and the window's placement,
// which the window writes itself. Copies share one tree.
class State
{
public:
    static const juce::Identifier type;
    static const juce::Identifier showRudimentNames;

    // A new, empty BNK_STATE tree.
    State();
    explicit State (juce::ValueTree treeToWrap) : tree (std::move (treeToWrap)) {}

    juce::ValueTree getTree() const { return tree; }

    // False when absent.
    bool getShowRudimentNames() const { return (bool) tree.getProperty (showRudimentNames, false); }

private:
    juce::ValueTree tree;
};
} // namespace bnk
