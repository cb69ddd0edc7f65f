#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace nox::actions
{
// The request that has the score side clear an erased stretch of an automation curve and
// bridge it; its argument is {"dataStr": the erase text}. No reply is used.
class EraseCurveSend final : public WebSocketAction
{
public:
    explicit EraseCurveSend (juce::StringRef dataStr);

    juce::String getMethodName() const override { return "eraseCurve"; }
};
} // namespace nox::actions
