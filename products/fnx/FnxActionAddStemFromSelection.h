#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace fnx
{
// Tags the selected staves as a new stem and answers their short names.
class FnxActionAddStemFromSelection : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "addStemFromSelection"; }
};
} // namespace fnx
