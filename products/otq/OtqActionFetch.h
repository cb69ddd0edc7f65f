#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace otq
{
// Asks the score-side script for the selected passage: its bars and, per selected staff, the
// chord symbols of each bar; the reply is false when the selection is not a passage.
class OtqActionFetch : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "fetch"; }
};
} // namespace otq
