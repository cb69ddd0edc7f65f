#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace nox::actions
{
// Asks where the host's play line is; sent without an argument.
class UpdatePlaybackLinePosition : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "updatePlaybackLinePosition"; }
};
} // namespace nox::actions
