#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace nox::actions
{
// The request that has the score side rewrite a stretch of an automation curve; its argument
// is {"dataStr": the curve edit text}. No reply is used.
class EditCurveSend final : public WebSocketAction
{
public:
    explicit EditCurveSend (juce::StringRef dataStr);

    juce::String getMethodName() const override { return "editCurve"; }
};
} // namespace nox::actions
