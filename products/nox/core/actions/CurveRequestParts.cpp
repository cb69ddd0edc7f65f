/*
 * Helpers shared by the curve requests: one grows a swept range, the others read a node's
 * properties and write them as text.
 */
#include "products/nox/core/actions/CurveRequestParts.h"

#include "products/nox/core/actions/DataStr.h"

namespace nox::actions
{
void widenRange (Poser& from, Poser& to, const Poser& place)
{
    // The ends are tested separately, so the first place given to a cleared range becomes both
    // ends.
    if (from.isClear() || place < from)
        from = place;
    if (to.isClear() || place > to)
        to = place;
}

int nodeBarId (const Node& node) { return static_cast<int> (node.tree[Node::barId]); }
int nodePos (const Node& node) { return static_cast<int> (node.tree[Node::pos]); }
int nodeValue (const Node& node) { return static_cast<int> (node.tree[Node::val]); }

const char* nodeRampFlag (const Node& node)
{
    return static_cast<int> (node.tree[Node::nodeType]) == static_cast<int> (Node::Type::ramp) ? "1" : "0";
}

void appendNodeInBar (std::string& text, const Node& node)
{
    appendDecimal (text, nodePos (node));
    text += ',';
    appendDecimal (text, nodeValue (node));
    text += ',';
    text += nodeRampFlag (node);
}

// Bar 3, position 64, value 100 on a ramp node gives "3,64,100,1".
void appendNodeInFull (std::string& text, const Node& node)
{
    appendDecimal (text, nodeBarId (node));
    text += ',';
    appendNodeInBar (text, node);
}
} // namespace nox::actions
