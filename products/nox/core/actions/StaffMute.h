#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace nox::actions
{
// Sets one staff's mute mode in the score: {"dataStr": buildStaffMuteDataStr}. The score side
// answers nothing.
class StaffMute : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "staffMute"; }
};
} // namespace nox::actions
