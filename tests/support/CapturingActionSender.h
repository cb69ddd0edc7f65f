#pragma once

#include "engine/product/IProductActionSender.h"
#include "engine/comm/web-socket/WebSocketAction.h"

#include <vector>

namespace quill::test
{
// A tool's sending side that keeps every request instead of sending it: method, argument
// (a deep copy, and the one-line JSON the host link would write), pressure flag and reply
// callback. The test answers a request later, as the host link would on the message thread.
class CapturingActionSender : public IProductActionSender
{
public:
    struct Request
    {
        juce::String method;
        juce::var arg;
        juce::String argJson;
        bool pressureLimited = false;
        WebSocketAction::ResponseCallback onResponse;
        // How many purges of playback replies came before this request.
        int purgesBefore = 0;
    };

    void sendAction (WebSocketAction& action, bool pressureLimited) override;
    void sendActionWithPressureLimit (WebSocketAction& action) override { sendAction (action, true); }
    void sendActionConnectionRequest (std::function<void (juce::var)>) override { ++connectionRequests; }
    void purgePlaybackPendingResponses() override { ++purges; }

    // Calls the request's reply callback with the reply as given (an object, a JSON text, false...);
    // false when the index is out of range or the request has no callback.
    bool reply (size_t index, const juce::var& reply);
    // The reply as the host link would hand it over after parsing the host's JSON.
    bool replyWithJson (size_t index, juce::StringRef json);

    // The requests with this method name, in the order they were sent.
    std::vector<Request> withMethod (juce::StringRef method) const;
    // The method names, in the order sent.
    juce::StringArray methods() const;
    // "method dataStr" of every request, in the order sent (the data string empty when the
    // argument has none).
    juce::StringArray methodsWithDataStr() const;
    // The "transportAction" of every "transport" request, in the order sent.
    juce::StringArray transportActions() const;

    std::vector<Request> requests;
    int purges = 0;
    int connectionRequests = 0;
};
} // namespace quill::test
