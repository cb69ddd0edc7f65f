#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace sdq
{
// One diagram per note record that has a fingering: {fluteType, fingerings}.
class SdqActionAutoInsertApply : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "autoInsertApply"; }
};
} // namespace sdq
