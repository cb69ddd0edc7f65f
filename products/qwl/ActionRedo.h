#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace qwl
{
// Redoes the host's last undone step.
class ActionRedo : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "redo"; }
};
} // namespace qwl
