#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace tzq
{
// Writes the pitches as one quarter-note chord at the start of the selection.
class ActionApply : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "apply"; }
};
} // namespace tzq
