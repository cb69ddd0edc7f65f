#pragma once

#include "products/nox/model/Node.h"

#include <vector>

namespace nox
{
// One automation curve of a staff: the nodes of one controller (or pitch bend), kept in
// order of bar id, then position. A handle on a CURVE tree; copies share the tree.
//
// Every operation here keeps the order, so lookups search it by halving instead of walking
// it: a drawn gesture adds hundreds of nodes to curves of thousands. Nodes join a curve only
// through insertNode (an undo that brings a node back, a reload, a drawn node alike); debug
// builds check the order on every lookup and stop at once when something else broke it.
class Curve
{
public:
    static const juce::Identifier CURVE;
    static const juce::Identifier controlNum;

    // Controller number of the pitch-bend curve.
    static constexpr int pitchBendControlNum = -2;

    // Orders NODE trees by barId, then pos (missing values read 0).
    struct Sorter
    {
        int compareElements (const juce::ValueTree& a, const juce::ValueTree& b) const;
    };

    explicit Curve (juce::ValueTree tree);

    int getControlNum() const;

    // Updates the value and type of the node at exactly that place, or adds a new node.
    Node addOrUpdateNode (int barId, int pos, int value, Node::Type type);
    // Adds a node in order; a node at the same place as others goes after them.
    Node addNode (int barId, int pos, int value, Node::Type type);
    // The one way into the curve: puts a NODE tree (without a parent) in order, after the
    // nodes at the same place.
    Node insertNode (juce::ValueTree node);

    std::optional<Node> getNodeAtPoser (const Poser& poser) const;
    void removeNode (const Node& node);

    // Walks by the raw bar id and position of the poser, whether it is clear or not.
    std::optional<Node> getNextNodeToPoserIncl (const Poser& poser) const;
    std::optional<Node> getNextNodeToPoserExcl (const Poser& poser) const;
    std::optional<Node> getPreviousNodeToPoserIncl (const Poser& poser) const;

    // Bounded lookups: a clear bound matches nothing.
    std::optional<Node> getFirstNodeIncl (const Poser& from, const Poser& to) const;
    std::optional<Node> getFirstNodeExcl (const Poser& from, const Poser& to) const;
    std::optional<Node> getLastNodeIncl (const Poser& from, const Poser& to) const;

    std::vector<Node> findNodesIncl (const Poser& from, const Poser& to) const;
    std::vector<Node> findNodesExcl (const Poser& from, const Poser& to) const;
    // Removes every node strictly between the two places (a clear bound matches nothing) and
    // says how many went.
    int removeNodesExcl (const Poser& from, const Poser& to);

    // Places in the curve's order, for walking a stretch of it by index: the index of the
    // first node at or after the place, or strictly after it (getNumNodes() when none is).
    int indexOfFirstNodeAtOrAfter (const Poser& poser) const;
    int indexOfFirstNodeAfter (const Poser& poser) const;
    // The node at that index; none outside the curve.
    std::optional<Node> getNodeAt (int index) const;

    int getNumNodes() const { return tree.getNumChildren(); }

    juce::ValueTree tree;

private:
    // First node at or after the place (inclusive) or strictly after it.
    int lowerBound (int barId, int pos) const;
    int upperBound (int barId, int pos) const;
    void checkOrder() const;
};
} // namespace nox
