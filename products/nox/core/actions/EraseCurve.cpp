/*
 * Remembers what an erase gesture swept, then describes the gap it left. The outermost swept nodes
 * are kept as copied values, because the nodes themselves are removed from the curve before the
 * interval is built from their surviving neighbours.
 */
#include "products/nox/core/actions/EraseCurve.h"

#include "engine/utils/Midi.h"
#include "products/nox/core/actions/CurveRequestParts.h"

namespace nox::actions
{
namespace
{
NodePoser nodePoserOf (const Node& node)
{
    return { nodeBarId (node), nodePos (node), nodeValue (node) };
}
} // namespace

EraseCurve::EraseCurve (Staff s)
    : staff (std::move (s))
{
    clearEraseZone();
}

void EraseCurve::clearEraseZone()
{
    from.clear();
    to.clear();
    firstNode.clear();
    lastNode.clear();
}

void EraseCurve::expandEraseZone (const Poser& poser)
{
    // Widened first, so the searches below cover the whole zone so far and also find nodes that
    // lie between two swept points.
    widenRange (from, to, poser);

    const auto curve = staff.getOrCreateCurve (controller);

    if (const auto first = curve.getFirstNodeIncl (from, to))
    {
        const auto candidate = nodePoserOf (*first);
        // Moves outward only: nodes swept earlier may already be gone from the curve, and a later
        // search that finds just inner ones must not replace them.
        if (firstNode.isClear() || candidate < firstNode)
            firstNode = candidate;
    }

    if (const auto last = curve.getLastNodeIncl (from, to))
    {
        const auto candidate = nodePoserOf (*last);
        if (lastNode.isClear() || candidate > lastNode)
            lastNode = candidate;
    }
}

NodePoserInterval EraseCurve::buildEraseInterval() const
{
    auto curveStaff = staff;
    const auto curve = curveStaff.getOrCreateCurve (controller);
    const auto before = curve.getPreviousNodeToPoserIncl ({ firstNode.getBarId(), firstNode.getPos() });
    const auto after = curve.getNextNodeToPoserIncl ({ lastNode.getBarId(), lastNode.getPos() });

    // If nodes 1,0,10 and 2,0,30 survive around a swept 1,64,20, the payload's interval reads
    // "1,0,10:1:2,0,30:1". With no survivor before it, it starts "1,64,20:0".
    return { before ? nodePoserOf (*before) : firstNode, before.has_value(),
             after ? nodePoserOf (*after) : lastNode, after.has_value() };
}

juce::String EraseCurve::buildErasePayload() const
{
    juce::String payload;
    payload << utils::midi::controlNumToId (controller) << ';' << staff.getId() << ';';

    // Without swept nodes there is no place to search from, so only the controller and staff are
    // sent.
    if (firstNode.isClear() || lastNode.isClear())
        return payload;

    const auto interval = buildEraseInterval();
    payload << interval.from.toString() << ':' << (interval.fromOpen ? "1" : "0") << ':' << interval.to.toString()
            << ':' << (interval.toOpen ? "1" : "0");
    return payload;
}
} // namespace nox::actions
