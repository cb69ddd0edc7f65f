#pragma once

#include "products/nox/model/Poser.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace nox
{
// One node of an automation curve: a controller value at a place, reached by a jump or by
// a ramp from the node before. A handle on a NODE tree; copies share the tree.
class Node
{
public:
    static const juce::Identifier NODE;
    static const juce::Identifier barId;
    static const juce::Identifier pos;
    static const juce::Identifier val;
    static const juce::Identifier nodeType;
    static const juce::Identifier floatVal;
    static const juce::Identifier label;

    enum class Type
    {
        none = 0,
        jump = 1,
        ramp = 2,
    };

    // The value of a cleared node.
    static constexpr int clearedValue = -1;

    explicit Node (juce::ValueTree tree);

    virtual void clear();
    virtual bool isClear() const;
    // A one-line description for debugging; nothing shows it to the user.
    virtual juce::String debug() const;

    virtual ~Node() = default;
    Node (const Node&) = default;
    Node& operator= (const Node&) = default;

    // From barId and pos, each 0 when missing; never clear.
    Poser getPoser() const;
    int getValue() const;

    Type getType() const;
    void setType (Type type);

    std::optional<Node> getNextNode() const;
    std::optional<Node> getPreviousNode() const;

    juce::ValueTree tree;
};
} // namespace nox
