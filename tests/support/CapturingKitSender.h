#pragma once

#include "engine/product/IActionSender.h"
#include "support/CapturingActionSender.h"

namespace quill::test
{
// The kernel's side of sending, for tools made by a product manager in a test: every request
// goes to a capturing sender (which keeps its reply callback for the test to answer), and the
// internal name of the tool that sent it is kept beside it.
class CapturingKitSender : public IActionSender
{
public:
    void sendAction (juce::StringRef internalName, WebSocketAction& action, bool pressureLimited) override
    {
        internalNames.add (internalName);
        capture.sendAction (action, pressureLimited);
    }

    void sendActionWithPressureLimit (juce::StringRef internalName, WebSocketAction& action) override
    {
        sendAction (internalName, action, true);
    }

    void sendActionConnectionRequest (std::function<void (juce::var)> callback) override
    {
        capture.sendActionConnectionRequest (std::move (callback));
    }

    CapturingActionSender capture;
    juce::StringArray internalNames;
};
} // namespace quill::test
