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

    // Called instead of the response callback when the answer can no longer come: the host
    // reported the call as failed (its script stopped with an error), or the connection
    // ended before the reply arrived. Without it such a request simply gets no reply.
    void setOnFailure (std::function<void()> callback) { onFailure = std::move (callback); }

    const juce::var& getArg() const { return arg; }

    // What the host link calls with the reply: a failed reply goes to the failure callback
    // (or nowhere), every other reply to the response callback. Empty when neither is set.
    ResponseCallback getOnResponse() const
    {
        if (! onFailure)
            return onResponse ? ResponseCallback ([response = onResponse] (juce::var reply) {
                if (! isFailedReply (reply))
                    response (std::move (reply));
            })
                              : ResponseCallback();

        return [response = onResponse, failure = onFailure] (juce::var reply) {
            if (isFailedReply (reply))
                failure();
            else if (response)
                response (std::move (reply));
        };
    }

    // The value the host link hands a reply callback whose answer can no longer come. A reply
    // read from the host is never undefined: JSON has no such value.
    static juce::var failedReply() { return juce::var::undefined(); }

    // What a tool tells the user when a request failed that way.
    static constexpr const char* failedReplyMessage =
        "Sibelius did not answer: its plug-in stopped with an error, or Sibelius was closed.";
    static bool isFailedReply (const juce::var& reply) { return reply.isUndefined(); }

protected:
    WebSocketAction() = default;
    WebSocketAction (const WebSocketAction&) = default;
    WebSocketAction& operator= (const WebSocketAction&) = default;
    ~WebSocketAction() = default;

private:
    ResponseCallback onResponse;
    std::function<void()> onFailure;
    juce::var arg;
};
