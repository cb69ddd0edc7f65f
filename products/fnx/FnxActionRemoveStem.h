#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace fnx
{
// Removes a stem's tags from the score.
class FnxActionRemoveStem : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "removeStem"; }
};
} // namespace fnx
