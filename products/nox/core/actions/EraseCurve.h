#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"
#include "products/nox/model/NodePoser.h"
#include "products/nox/model/NodePoserInterval.h"
#include "products/nox/model/Poser.h"
#include "products/nox/model/Staff.h"

#include <cstdint>

namespace nox::actions
{
// The erase tool of an automation lane: the zone swept and the first and last node that lay
// in it, so that the score side can clear that stretch and bridge the nodes left either side.
class EraseCurve : public WebSocketAction
{
public:
    explicit EraseCurve (Staff staff);

    juce::String getMethodName() const override { return "eraseCurve"; }

    void clearEraseZone();
    // Called for every swept point, before the tool removes the swept nodes locally.
    void expandEraseZone (const Poser& poser);

    // "<controller>;<staff>;" and, when nodes were swept, the interval
    // "bar,pos,value:<from open>:bar,pos,value:<to open>" built on the curve as it is now.
    juce::String buildErasePayload() const;
    // From the surviving node before the first swept node (open) or that swept node itself
    // (closed), to the surviving node after the last swept one or that node. Meant for after the
    // swept nodes were removed.
    NodePoserInterval buildEraseInterval() const;

    Staff staff;
    // 1 from the start of an erase gesture until it was sent; set by the lane tool.
    int activity = 0;
    // The lane's controller number, set by the lane tool before erasing.
    std::int8_t controller = 0;
    Poser from;
    Poser to;
    NodePoser firstNode;
    NodePoser lastNode;
};
} // namespace nox::actions
