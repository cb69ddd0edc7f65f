#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace trv
{
// Has the host open one part score: {"partIndex": int, "mode": "Sib"}; nothing comes back.
class ActionOpenPart : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "openPart"; }
};
} // namespace trv
