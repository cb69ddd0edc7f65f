#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"
#include "products/nox/model/Poser.h"
#include "products/nox/model/Staff.h"

#include <cstdint>

namespace nox::actions
{
// One drawing gesture on an automation curve: the lane tool widens the affected range with
// every point it draws and, when the gesture ends, sends the stretch of the curve that the
// score side has to rewrite.
class EditCurve : public WebSocketAction
{
public:
    EditCurve (Staff staff, int controller);

    juce::String getMethodName() const override { return "editCurve"; }

    void clearAffectedRange();
    void expandAffectedRange (const Poser& poser);

    // "<controller>;<staff>;" and, when the range holds nodes:
    // "<left wing>;<first>;<last>;<right wing>;<nodes grouped by bar>", a node written in full
    // as "bar,pos,value,ramp", a missing wing as nothing, the groups as
    // "bar:pos,value,ramp|pos,value,ramp#bar:...".
    juce::String buildCurveEditPayload() const;

    Staff staff;
    // 1 while a drawing gesture is in progress; set and read by the lane tool.
    int activity = 0;
    std::int8_t controller = 0;
    Poser from;
    Poser to;
};
} // namespace nox::actions
