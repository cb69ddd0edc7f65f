#pragma once

#include "engine/product/IActionSender.h"
#include "engine/comm/web-socket/WebSocketAction.h"

#include <vector>

namespace quill::test
{
// Records what tools send instead of sending it.
class FakeActionSender : public IActionSender
{
public:
    struct Sent
    {
        juce::String internalName, method;
        juce::var arg;
        bool pressureLimited = false;
        bool hasCallback = false;
        // The reply callback, for a test that answers the request as the host would.
        WebSocketAction::ResponseCallback onResponse;
    };

    void sendAction (juce::StringRef internalName, WebSocketAction& action, bool pressureLimited) override
    {
        sent.push_back ({ internalName, action.getMethodName(), action.getArg(), pressureLimited,
                          action.getOnResponse() != nullptr, action.getOnResponse() });
    }

    void sendActionWithPressureLimit (juce::StringRef internalName, WebSocketAction& action) override
    {
        sendAction (internalName, action, true);
    }

    void sendActionConnectionRequest (std::function<void (juce::var)>) override { ++connectionRequests; }

    std::vector<Sent> sent;
    int connectionRequests = 0;
};
} // namespace quill::test
