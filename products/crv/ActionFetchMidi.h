#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace crv
{
// Asks for the selected passage as a score payload: {includeAutomation}.
class ActionFetchMidi : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "fetchMidi"; }
};
} // namespace crv
