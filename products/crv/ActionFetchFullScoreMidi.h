#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace crv
{
// Asks for the whole score as a score payload (the score is left all selected): {includeAutomation}.
class ActionFetchFullScoreMidi : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "fetchFullScoreMidi"; }
};
} // namespace crv
