#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace quill::test
{
// A request of a tool's script by method name, for requests that have no class of their own.
class NamedRequest : public WebSocketAction
{
public:
    explicit NamedRequest (juce::String methodName) : name (std::move (methodName)) {}
    juce::String getMethodName() const override { return name; }

private:
    juce::String name;
};
} // namespace quill::test
