#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace tzq
{
// Marks the pitches at the start of the selection without writing notes.
class ActionPreview : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "preview"; }
};
} // namespace tzq
