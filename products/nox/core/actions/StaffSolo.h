#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace nox::actions
{
// Switches one staff's solo in the score: {"dataStr": buildStaffSoloDataStr}. The score side
// answers nothing.
class StaffSolo : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "staffSolo"; }
};
} // namespace nox::actions
