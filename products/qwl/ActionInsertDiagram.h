#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace qwl
{
// Writes the pedalling as a pedal diagram at the selection: {pedaling}.
class ActionInsertDiagram : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "insertDiagram"; }
};
} // namespace qwl
