/*
 * Reads and edits one automation node through its NODE tree, and steps to its neighbours through
 * the parent tree. Clearing marks the node by its value and leaves it in place. A missing property
 * reads as 0, so a node without a value is not a cleared one.
 */
#include "products/nox/model/Node.h"

namespace nox
{
const juce::Identifier Node::NODE ("NODE");
const juce::Identifier Node::barId ("barId");
const juce::Identifier Node::pos ("pos");
const juce::Identifier Node::val ("val");
const juce::Identifier Node::nodeType ("nodeType");
const juce::Identifier Node::floatVal ("floatVal");
const juce::Identifier Node::label ("label");

Node::Node (juce::ValueTree t)
    : tree (std::move (t))
{
}

void Node::clear()
{
    // Only the value changes: the node keeps its place and type and stays among its siblings.
    tree.setProperty (val, clearedValue, nullptr);
}

bool Node::isClear() const
{
    return tree.hasProperty (val) && static_cast<int> (tree[val]) == clearedValue;
}

juce::String Node::debug() const
{
    juce::String text;
    // Any type other than jump prints as "R", including a node without a type.
    text << "[barId: " << static_cast<int> (tree[barId])
         << ", pos:" << static_cast<int> (tree[pos])
         << ", intVal:" << static_cast<int> (tree[val])
         << ", floatVal:" << juce::String (static_cast<float> (tree[floatVal]))
         << ", type:" << (static_cast<int> (tree[nodeType]) == static_cast<int> (Type::jump) ? "J" : "R")
         << ", label: " << tree[label].toString()
         << "]";
    return text;
}

Poser Node::getPoser() const
{
    return { static_cast<int> (tree[barId]), static_cast<int> (tree[pos]) };
}

int Node::getValue() const
{
    return static_cast<int> (tree[val]);
}

Node::Type Node::getType() const
{
    const auto type = static_cast<int> (tree[nodeType]);

    // Checked before the cast, so a stored number such as 7 becomes none and callers see only
    // declared values.
    if (type == static_cast<int> (Type::jump) || type == static_cast<int> (Type::ramp))
        return static_cast<Type> (type);

    return Type::none;
}

void Node::setType (Type type)
{
    tree.setProperty (nodeType, static_cast<int> (type), nullptr);
}

std::optional<Node> Node::getNextNode() const
{
    // The neighbour is the next child in the parent, not the next place in time, so the two agree
    // only while the children are kept in order. The last child, or a node without a parent, has
    // none.
    auto sibling = tree.getSibling (1);

    if (! sibling.isValid())
        return std::nullopt;

    return Node (sibling);
}

std::optional<Node> Node::getPreviousNode() const
{
    auto sibling = tree.getSibling (-1);

    if (! sibling.isValid())
        return std::nullopt;

    return Node (sibling);
}
} // namespace nox
