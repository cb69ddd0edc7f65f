/*
 * Keeps the nodes of a curve as sorted children of its tree and answers questions about places by
 * index. A place goes through lowerBound or upperBound, which give a child index, and getNodeAt
 * turns that into a node or nothing. The range methods add a test against the far bound, then walk
 * on by index. Nodes handed out are handles on the curve's own children, so changing one changes
 * the curve. Edits pass no undo manager and are not recorded for undo here.
 */
#include "products/nox/model/Curve.h"

#include "products/nox/model/PlacedChildren.h"

#include <cstdio>
#include <cstdlib>

namespace nox
{
const juce::Identifier Curve::CURVE ("CURVE");
const juce::Identifier Curve::controlNum ("controlNum");

namespace
{
// Negative when the node lies before the place, zero when it is exactly there, positive when it
// lies after.
int compareNodeTo (const juce::ValueTree& node, int bar, int pos)
{
    return PlacedChildren::compare (node, Node::barId, Node::pos, bar, pos);
}
} // namespace

int Curve::Sorter::compareElements (const juce::ValueTree& a, const juce::ValueTree& b) const
{
    return Poser::compare (a[Node::barId], a[Node::pos], b[Node::barId], b[Node::pos]);
}

Curve::Curve (juce::ValueTree t)
    : tree (std::move (t))
{
}

int Curve::getControlNum() const
{
    return tree[controlNum];
}

Node Curve::addOrUpdateNode (int barId, int pos, int value, Node::Type type)
{
    // Where several nodes share the place, this is the first of them; it alone is updated and the
    // others stay as they are.
    const auto index = lowerBound (barId, pos);

    if (index < tree.getNumChildren() && compareNodeTo (tree.getChild (index), barId, pos) == 0)
    {
        Node existing (tree.getChild (index));
        existing.tree.setProperty (Node::val, value, nullptr);
        existing.setType (type);
        return existing;
    }

    return addNode (barId, pos, value, type);
}

Node Curve::addNode (int barId, int pos, int value, Node::Type type)
{
    // The node gets its place before it joins the curve, because insertNode reads bar id and
    // position to find where it belongs.
    juce::ValueTree node (Node::NODE);
    node.setProperty (Node::barId, barId, nullptr);
    node.setProperty (Node::pos, pos, nullptr);
    node.setProperty (Node::val, value, nullptr);
    node.setProperty (Node::nodeType, static_cast<int> (type), nullptr);
    return insertNode (node);
}

Node Curve::insertNode (juce::ValueTree node)
{
    const int barId = node[Node::barId], pos = node[Node::pos];

    // Drawing appends at the end, which costs no search at all.
    const auto count = tree.getNumChildren();
    // A last node at the same place also allows appending, as the new node has to follow its
    // equals; an index of -1 makes addChild append.
    const auto appends = count == 0 || compareNodeTo (tree.getChild (count - 1), barId, pos) <= 0;
    tree.addChild (node, appends ? -1 : upperBound (barId, pos), nullptr);
    return Node (node);
}

std::optional<Node> Curve::getNodeAtPoser (const Poser& poser) const
{
    if (poser.isClear())
        return std::nullopt;

    const auto index = lowerBound (poser.getBarId(), poser.getPos());

    if (index < tree.getNumChildren() && compareNodeTo (tree.getChild (index), poser.getBarId(), poser.getPos()) == 0)
        return Node (tree.getChild (index));

    return std::nullopt;
}

void Curve::removeNode (const Node& node)
{
    tree.removeChild (node.tree, nullptr);
}

// For nodes at positions 10, 20, 20, 30 of one bar and a poser at 20, lowerBound is 1 and
// upperBound is 3. This method gives index 1, the exclusive one index 3, and the previous node is
// index 2, the later of the two equals.
std::optional<Node> Curve::getNextNodeToPoserIncl (const Poser& poser) const
{
    return getNodeAt (lowerBound (poser.getBarId(), poser.getPos()));
}

std::optional<Node> Curve::getNextNodeToPoserExcl (const Poser& poser) const
{
    return getNodeAt (upperBound (poser.getBarId(), poser.getPos()));
}

std::optional<Node> Curve::getPreviousNodeToPoserIncl (const Poser& poser) const
{
    // When every node lies after the place this asks for index -1, which getNodeAt answers with
    // nothing.
    return getNodeAt (upperBound (poser.getBarId(), poser.getPos()) - 1);
}

std::optional<Node> Curve::getFirstNodeIncl (const Poser& from, const Poser& to) const
{
    auto node = getNextNodeToPoserIncl (from);

    // The node found is the earliest candidate, so if it lies beyond the far bound, no later one
    // can match.
    if (node.has_value() && node->getPoser() <= to)
        return node;

    return std::nullopt;
}

std::optional<Node> Curve::getFirstNodeExcl (const Poser& from, const Poser& to) const
{
    auto node = getNextNodeToPoserExcl (from);

    if (node.has_value() && node->getPoser() < to)
        return node;

    return std::nullopt;
}

std::optional<Node> Curve::getLastNodeIncl (const Poser& from, const Poser& to) const
{
    auto node = getPreviousNodeToPoserIncl (to);

    // "Not before from" in the partial order: a clear from matches nothing.
    if (node.has_value() && node->getPoser() >= from)
        return node;

    return std::nullopt;
}

std::vector<Node> Curve::findNodesIncl (const Poser& from, const Poser& to) const
{
    std::vector<Node> result;

    if (! getFirstNodeIncl (from, to).has_value())
        return result;

    // Walk by index: a tree's sibling lookup searches its parent each time.
    for (auto i = lowerBound (from.getBarId(), from.getPos()); i < tree.getNumChildren(); ++i)
    {
        Node node (tree.getChild (i));

        // Written as a negation because posers are only partly ordered: one that does not compare
        // with the bound ends the walk too.
        if (! (node.getPoser() <= to))
            break;

        result.push_back (node);
    }

    return result;
}

std::vector<Node> Curve::findNodesExcl (const Poser& from, const Poser& to) const
{
    std::vector<Node> result;

    if (! getFirstNodeExcl (from, to).has_value())
        return result;

    // Starting at upperBound skips every node at the near bound, however many share that place.
    for (auto i = upperBound (from.getBarId(), from.getPos()); i < tree.getNumChildren(); ++i)
    {
        Node node (tree.getChild (i));

        if (! (node.getPoser() < to))
            break;

        result.push_back (node);
    }

    return result;
}

int Curve::removeNodesExcl (const Poser& from, const Poser& to)
{
    if (! getFirstNodeExcl (from, to).has_value())
        return 0;

    // By index from the back: removing a tree by handle would search the children for it.
    const auto begin = upperBound (from.getBarId(), from.getPos());
    // The end is settled before anything is removed, since removal changes the child count that
    // the loop tests.
    auto end = begin;
    while (end < tree.getNumChildren() && Node (tree.getChild (end)).getPoser() < to)
        ++end;

    // Going backwards keeps the remaining indexes valid: begin 2 and end 5 remove 4, 3, 2 and
    // return 3.
    for (auto i = end; --i >= begin;)
        tree.removeChild (i, nullptr);

    return end - begin;
}

int Curve::indexOfFirstNodeAtOrAfter (const Poser& poser) const
{
    return lowerBound (poser.getBarId(), poser.getPos());
}

int Curve::indexOfFirstNodeAfter (const Poser& poser) const
{
    return upperBound (poser.getBarId(), poser.getPos());
}

void Curve::checkOrder() const
{
#ifndef NDEBUG
    // Nodes at equal places are allowed; only a step backwards stops the program. The check walks
    // the whole curve, so debug lookups take time in proportion to its length.
    for (int i = 1; i < tree.getNumChildren(); ++i)
    {
        const auto& before = tree.getChild (i - 1);
        if (compareNodeTo (tree.getChild (i), before[Node::barId], before[Node::pos]) < 0)
        {
            std::fprintf (stderr, "Curve nodes out of order at index %d\n", i);
            std::abort();
        }
    }
#endif
}

int Curve::lowerBound (int barId, int pos) const
{
    checkOrder();
    return PlacedChildren::lowerBound (tree, Node::barId, Node::pos, barId, pos);
}

int Curve::upperBound (int barId, int pos) const
{
    checkOrder();
    return PlacedChildren::upperBound (tree, Node::barId, Node::pos, barId, pos);
}

std::optional<Node> Curve::getNodeAt (int index) const
{
    // Covers both results that a bound can give outside the curve: -1 from upperBound minus one,
    // and the node count when no node follows.
    if (index < 0 || index >= tree.getNumChildren())
        return std::nullopt;

    return Node (tree.getChild (index));
}
} // namespace nox
