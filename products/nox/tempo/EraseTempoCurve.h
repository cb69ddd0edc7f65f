#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"
#include "products/nox/model/Curve2.h"

#include <vector>

class IProductActionSender;

namespace nox
{
class INoxara;
}

namespace nox::actions
{
// One erase gesture over the tempo curve, and the request that sends it. The zone grows to
// every place the gesture reaches, and the drawn nodes inside it leave the local curve at
// once; tempo marks and the points plotted from them stay. The commit tells the score side
// which stretch to clear, bounded by the nearest playing points left on either side.
class EraseTempoCurve : public WebSocketAction
{
public:
    EraseTempoCurve (Curve2 curve, INoxara& noxara);

    juce::String getMethodName() const override { return "eraseTempoCurve"; }

    // Forgets the erased nodes, clears the zone and opens the request.
    void begin();
    bool isOpen() const { return state == 1; }

    // Widens the zone to the place and erases the drawn nodes it newly takes in. Each call
    // looks only at the stretch the zone grew by, as nothing draws while an erase runs.
    void eraseZoneByExpandingLimit (Poser limit);

    // Sends when nodes were erased (and asks for a play-line update half a second later);
    // closes the request in every case.
    void commit (IProductActionSender& sender);
    // Sorts the erased nodes first; needs at least one.
    juce::var buildWebSocketArg();

    const Poser& getZoneFirst() const { return zoneFirst; }
    const Poser& getZoneLast() const { return zoneLast; }
    const std::vector<CurvePoint>& getErasedNodes() const { return erasedNodes; }

private:
    void sortErasedNodesVector();
    void eraseNodes (const std::vector<CurvePoint>& nodes);

    Poser zoneFirst, zoneLast;
    int state = 0;
    Curve2 curve;
    INoxara& noxara;
    std::vector<CurvePoint> erasedNodes;
};
} // namespace nox::actions
