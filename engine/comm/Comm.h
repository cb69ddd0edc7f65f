#pragma once

#include "engine/AppState.h"
#include "engine/comm/IComm.h"

#include <functional>

class IProductMessageHandler;

namespace comm
{
// The one object through which the application talks to the host: the outbox files, the
// WebSocket requests of every tool, the host-alive check and the host-link state file.
class Comm : public IComm
{
public:
    using Callback = std::function<void (juce::var)>;

    Comm (AppState appState, IProductMessageHandler& handler);
    ~Comm() override;

    int processHostOutbox() override;
    juce::String getGuestOutboxFileContents() override;
    void setGuestOutboxFileContents (juce::StringRef text) override;

    bool sendMessage (juce::StringRef text);
    bool consumeHostVersion();
    void invokeHostScriptPluginViaWebSocket (juce::String targetScript, juce::String method, juce::var argument,
                                             Callback callback, bool pressureLimited);
    void invokeHostScriptConnectionRequest (Callback callback);
    void purgePlaybackPendingResponses();
    bool isMasterAlive() const;
    void shutDown();

private:
    AppState appState;
    IProductMessageHandler& productMessageHandler;

    JUCE_DECLARE_NON_COPYABLE (Comm)
};
} // namespace comm
