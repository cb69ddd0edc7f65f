#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace bwy::BwyActions
{
// Asks the score-side script for the active score's pages; sent without an argument.
class Init : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "init"; }
};
} // namespace bwy::BwyActions
