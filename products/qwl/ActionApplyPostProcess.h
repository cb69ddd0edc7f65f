#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace qwl
{
// Sent once after every reply to apply; it carries no argument.
class ActionApplyPostProcess : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "applyPostProcess"; }
};
} // namespace qwl
