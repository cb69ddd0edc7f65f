#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace nox::actions
{
// Fetches the tempo curve for the tempo tray; sent without an argument. The reply is
// {"tempoCurve": object}.
class RequestTempoCurve : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "requestTempoCurve"; }
};
} // namespace nox::actions
