/*
 * Removes drawn nodes from the local curve while a zone grows, and keeps them so that the commit
 * can describe the cleared stretch. After `begin`, each new limit extends the zone on one side and
 * erases what lies in the added part. The commit sorts the kept nodes, looks for the nearest
 * points left on both sides and sends these as bounds.
 */
#include "products/nox/tempo/EraseTempoCurve.h"

#include "engine/product/IProductActionSender.h"
#include "products/nox/tempo/TempoRequestParts.h"

#include <algorithm>

namespace nox::actions
{
EraseTempoCurve::EraseTempoCurve (Curve2 c, INoxara& n)
    : curve (std::move (c)), noxara (n)
{
    zoneFirst.clear();
    zoneLast.clear();
}

void EraseTempoCurve::begin()
{
    erasedNodes.clear();
    zoneFirst.clear();
    zoneLast.clear();
    state = 1;
}

void EraseTempoCurve::eraseNodes (const std::vector<CurvePoint>& nodes)
{
    for (const auto& node : nodes)
    {
        // The kept handle still holds the node's place and value after the node has left the
        // curve.
        erasedNodes.push_back (node);
        curve.removePoint (node);
    }
}

void EraseTempoCurve::eraseZoneByExpandingLimit (Poser limit)
{
    if (limit.isClear())
        return;

    if (zoneFirst.isClear() || zoneLast.isClear())
    {
        // The first limit makes a zone of one place, and a node exactly there is erased.
        zoneFirst = limit;
        zoneLast = limit;
        eraseNodes (curve.findNodesIncl (limit, limit));
        return;
    }

    // Only the stretch the zone grows by can still hold nodes: the rest was erased before.
    if (limit < zoneFirst)
    {
        // A zone from 64 to 128 with a new limit of 0 searches only 0 to 64.
        const auto oldFirst = zoneFirst;
        zoneFirst = limit;
        eraseNodes (curve.findNodesIncl (limit, oldFirst));
    }

    if (limit > zoneLast)
    {
        const auto oldLast = zoneLast;
        zoneLast = limit;
        eraseNodes (curve.findNodesIncl (oldLast, limit));
    }
}

void EraseTempoCurve::sortErasedNodesVector()
{
    // A gesture that goes both left and right collects its nodes out of score order.
    std::stable_sort (erasedNodes.begin(), erasedNodes.end(), [] (const CurvePoint& a, const CurvePoint& b)
    {
        return Poser::compare (a.getBarId(), a.getPos(), b.getBarId(), b.getPos()) < 0;
    });
}

void EraseTempoCurve::commit (IProductActionSender& sender)
{
    if (! isOpen())
        return;

    if (erasedNodes.empty())
    {
        // Nothing was erased, so the request closes without being sent.
        state = 0;
        return;
    }

    setArg (buildWebSocketArg());
    sender.sendAction (*this, false);
    state = 0;
    schedulePlayLineFollowUp (noxara);
}

juce::var EraseTempoCurve::buildWebSocketArg()
{
    auto* arg = new juce::DynamicObject();
    arg->setProperty ("playLinePoser", buildPlayLinePoserArg (noxara));

    if (erasedNodes.empty())
        return juce::var (arg);

    // `front` and `back` are the outermost erased nodes only after sorting.
    sortErasedNodesVector();
    const auto& first = erasedNodes.front();
    const auto& last = erasedNodes.back();

    // A surviving neighbour bounds the stretch and is itself kept, hence "exclusive"; without one
    // the erased node is the bound and belongs to the stretch. With nodes erased at 64 and 128, a
    // point left at 0 and none later, the request says 0 exclusive to 128 inclusive.
    const auto before = curve.findAnchorBeforePoser (first.getPoser());
    auto from = buildTempoPointArg (before.value_or (first), true, false);
    from->setProperty ("boundary", before.has_value() ? "exclusive" : "inclusive");
    arg->setProperty ("from", juce::var (from.get()));

    const auto after = curve.findAnchorAfterPoser (last.getPoser());
    auto to = buildTempoPointArg (after.value_or (last), true, true);
    to->setProperty ("boundary", after.has_value() ? "exclusive" : "inclusive");
    arg->setProperty ("to", juce::var (to.get()));

    return juce::var (arg);
}
} // namespace nox::actions
