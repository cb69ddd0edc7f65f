/*
 * Reads the distance afresh from the tree on each call, so an absent `dist` gives 0, and puts it
 * before the base class's debug text.
 */
#include "products/nox/model/WingNode.h"

namespace nox
{
const juce::Identifier WingNode::dist ("dist");
const juce::Identifier WingNode::controlNum ("controlNum");

WingNode::WingNode (juce::ValueTree t)
    : Node (std::move (t))
{
}

juce::String WingNode::debug() const
{
    return "[dist: " + juce::String (getDist()) + "]." + Node::debug();
}

int WingNode::getDist() const
{
    return static_cast<int> (tree[dist]);
}
} // namespace nox
