#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class WebSocketAction;

// The way a tool's requests reach the host link; the kernel implements it and names the
// tool's score-side script after the tool's internal name.
class IActionSender
{
public:
    virtual ~IActionSender() = default;
    virtual void sendAction (juce::StringRef internalName, WebSocketAction& action, bool pressureLimited) = 0;
    virtual void sendActionWithPressureLimit (juce::StringRef internalName, WebSocketAction& action) = 0;
    virtual void sendActionConnectionRequest (std::function<void (juce::var)> callback) = 0;
};
