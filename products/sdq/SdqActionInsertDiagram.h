#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace sdq
{
// One diagram at the start of the selection: {fingering, fluteType}. No reply is read.
class SdqActionInsertDiagram : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "insertDiagram"; }
};
} // namespace sdq
