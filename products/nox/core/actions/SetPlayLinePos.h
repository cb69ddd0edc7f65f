#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace nox::actions
{
// Moves the host's play line; {"dataStr": "bar,pos"}. The host answers false for a bar
// outside the score.
class SetPlayLinePos : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "setPlayLinePos"; }
};
} // namespace nox::actions
