#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace qwl
{
// Turns the selection into a glissando with the pedalling and options of the argument.
class ActionApply : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "apply"; }
};
} // namespace qwl
