#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The base of a class that names the keys of one value-tree node and reads them: it holds the
// node (a shared reference, as every value tree is), so copies of the class and the tree it was
// made from see the same data, and hands the node out.
class TreeNodeView
{
public:
    explicit TreeNodeView (juce::ValueTree node) : tree (std::move (node)) {}

    juce::ValueTree getTree() const { return tree; }

protected:
    juce::ValueTree tree;
};
