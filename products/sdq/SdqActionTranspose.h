#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace sdq
{
// Transposes the selected passage between concert pitch and Nakai tablature. No reply is read.
class SdqActionTranspose : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "transpose"; }
};
} // namespace sdq
