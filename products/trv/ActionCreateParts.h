#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace trv
{
// Has the host make one part: its part score from the template, or the PDF of its part score.
class ActionCreateParts : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "partsProcedureRun"; }
};
} // namespace trv
