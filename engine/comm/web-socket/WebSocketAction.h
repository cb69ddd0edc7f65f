#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// One method of a tool's score-side script, invoked over the host's WebSocket interface
// with one argument and an optional reply callback. Subclasses are named after the method.
// The sender copies the argument and the callback, so an action may be reused or destroyed
// as soon as it has been sent. Never deleted through a base pointer.
class WebSocketAction
{
public:
    using ResponseCallback = std::function<void (juce::var)>;

    virtual juce::String getMethodName() const = 0;

    void setArg (const juce::var& newArg) { arg = newArg; }

    // Takes a copy: later changes to the caller's object do not reach the action.
    void setArgObj (const juce::DynamicObject& object)
    {
        arg = juce::var (new juce::DynamicObject (object));
    }

    void setOnResponse (ResponseCallback callback) { onResponse = std::move (callback); }

    const juce::var& getArg() const { return arg; }
    const ResponseCallback& getOnResponse() const { return onResponse; }

protected:
    WebSocketAction() = default;
    WebSocketAction (const WebSocketAction&) = default;
    WebSocketAction& operator= (const WebSocketAction&) = default;
    ~WebSocketAction() = default;

private:
    ResponseCallback onResponse;
    juce::var arg;
};
