#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace bnk
{
// Writes the stickings over the selected bars; the host sends no reply.
class ActionApply : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "apply"; }
};
} // namespace bnk
