#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace qwl
{
// Undoes the host's last step.
class ActionUndo : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "undo"; }
};
} // namespace qwl
