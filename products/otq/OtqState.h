#pragma once

#include "products/otq/IDs.h"

#include <juce_data_structures/juce_data_structures.h>

namespace otq
{
// The walking-bass tool's state: window position and the three jump weights (keys in
// otq::IDs). Nothing writes defaults into it; readers supply them. A handle: copies share
// the tree.
class OtqState
{
public:
    OtqState() : tree (IDs::STATE) {}
    explicit OtqState (juce::ValueTree tree) : tree (std::move (tree)) {}

    juce::ValueTree tree;
};
} // namespace otq
