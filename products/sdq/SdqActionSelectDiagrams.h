#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace sdq
{
// Keeps only the graphics of the selection selected. No argument, no reply.
class SdqActionSelectDiagrams : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "selectDiagrams"; }
};
} // namespace sdq
