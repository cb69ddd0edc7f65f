#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace trv
{
// Lists the full score's instruments, each with its part index, staves, name and part file.
class ActionFetchPartList : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "fetchPartList"; }
};
} // namespace trv
