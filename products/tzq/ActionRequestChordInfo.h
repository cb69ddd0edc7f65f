#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace tzq
{
// Lets the host parse a chord name and answers its root, bass, suffixes and pitches.
class ActionRequestChordInfo : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "requestChordInfo"; }
};
} // namespace tzq
