#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace sdq
{
// Lists the selected notes; the reply is an array of {staff, bar, position, nameOct}.
class SdqActionAutoInsert : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "autoInsert"; }
};
} // namespace sdq
