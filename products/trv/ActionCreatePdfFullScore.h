#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace trv
{
// Has the host save the full score as a PDF in its parts folder.
class ActionCreatePdfFullScore : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "createPdfFullScore"; }
};
} // namespace trv
