#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class WebSocketAction;

// The sending side of a tool: what its request classes and helpers need.
class IProductActionSender
{
public:
    virtual ~IProductActionSender() = default;
    virtual void sendAction (WebSocketAction& action, bool pressureLimited) = 0;
    virtual void sendActionWithPressureLimit (WebSocketAction& action) = 0;
    virtual void sendActionConnectionRequest (std::function<void (juce::var)> callback) = 0;
    virtual void purgePlaybackPendingResponses() = 0;
};
