#include "products/nox/core/actions/EditCurve.h"

#include "engine/utils/Midi.h"
#include "products/nox/core/actions/CurveRequestParts.h"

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
    auto curveStaff = staff;
    const auto curve = curveStaff.getOrCreateCurve (controller);

    juce::String payload;
    payload << utils::midi::controlNumToId (controller) << ';' << staff.getId() << ';';

    const auto nodes = curve.findNodesIncl (from, to);

    if (nodes.empty())
        return payload;

    payload.preallocateBytes (payload.getNumBytesAsUTF8() + nodes.size() * 16 + 64);

    if (const auto left = nodes.front().getPreviousNode())
        payload << nodeInFull (*left);
    payload << ';' << nodeInFull (nodes.front()) << ';' << nodeInFull (nodes.back()) << ';';
    if (const auto right = nodes.back().getNextNode())
        payload << nodeInFull (*right);
    payload << ';';

    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const auto& node = nodes[i];
        const auto barId = nodeBarId (node);

        if (i == 0)
            payload << barId << ':';
        else if (barId != nodeBarId (nodes[i - 1]))
            payload << '#' << barId << ':';
        else
            payload << '|';

        payload << nodePos (node) << ',' << nodeValue (node) << ',' << nodeRampFlag (node);
    }

    return payload;
}
} // namespace nox::actions
