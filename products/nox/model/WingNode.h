#pragma once

#include "products/nox/model/Node.h"

namespace nox
{
// The nearest automation node of one controller just outside the loaded part of the score,
// so that lanes can draw the curve entering and leaving it.
class WingNode : public Node
{
public:
    static const juce::Identifier dist;
    static const juce::Identifier controlNum;

    explicit WingNode (juce::ValueTree tree);

    juce::String debug() const override;

    // Ticks between the node and the edge of the loaded part.
    int getDist() const;
};
} // namespace nox
