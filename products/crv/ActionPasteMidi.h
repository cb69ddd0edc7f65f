#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace crv
{
// Writes the import clip's notes into the score at the selection: {midiContent}.
class ActionPasteMidi : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "pasteMidi"; }
};
} // namespace crv
