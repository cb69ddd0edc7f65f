/*
 * Collects the range a gesture touched and writes the curve's nodes in it as text. The nodes are
 * read when the payload is built, so it carries the curve as it stands then, not as it was while
 * the range grew.
 */
#include "products/nox/core/actions/EditCurve.h"

#include "engine/utils/Midi.h"
#include "products/nox/core/actions/CurveRequestParts.h"
#include "products/nox/core/actions/DataStr.h"

namespace nox::actions
{
EditCurve::EditCurve (Staff s, int controllerNum)
    : staff (std::move (s)), controller (static_cast<std::int8_t> (controllerNum))
{
    clearAffectedRange();
}

void EditCurve::clearAffectedRange()
{
    from.clear();
    to.clear();
}

void EditCurve::expandAffectedRange (const Poser& poser)
{
    widenRange (from, to, poser);
}

juce::String EditCurve::buildCurveEditPayload() const
{
    // A copy, because staff is const in this method.
    auto curveStaff = staff;
    const auto curve = curveStaff.getOrCreateCurve (controller);

    std::string payload = utils::midi::controlNumToId (controller).toStdString();
    payload += ';';
    appendDecimal (payload, staff.getId());
    payload += ';';

    const auto nodes = curve.findNodesIncl (from, to);

    if (nodes.empty())
        return payload;

    payload.reserve (payload.size() + nodes.size() * 16 + 64);

    // The separator follows even when there is no neighbour, so the fields after it keep their
    // places. With a single node in range, first and last are the same node.
    if (const auto left = nodes.front().getPreviousNode())
        appendNodeInFull (payload, *left);
    payload += ';';
    appendNodeInFull (payload, nodes.front());
    payload += ';';
    appendNodeInFull (payload, nodes.back());
    payload += ';';
    if (const auto right = nodes.back().getNextNode())
        appendNodeInFull (payload, *right);
    payload += ';';

    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const auto& node = nodes[i];
        const auto barId = nodeBarId (node);

        // Only neighbours in the list are compared, so a bar gets one group as long as its nodes
        // are adjacent. Two plain nodes in bar 3 and a ramp node in bar 4 give
        // "3:0,10,0|64,20,0#4:0,30,1".
        if (i == 0 || barId != nodeBarId (nodes[i - 1]))
        {
            if (i > 0)
                payload += '#';
            appendDecimal (payload, barId);
            payload += ':';
        }
        else
        {
            payload += '|';
        }

        appendNodeInBar (payload, node);
    }

    return payload;
}
} // namespace nox::actions
