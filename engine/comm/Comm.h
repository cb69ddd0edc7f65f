#pragma once

#include "engine/state/AppState.h"
#include "engine/comm/HostMessageSender.h"
#include "engine/comm/IComm.h"

#include <functional>
#include <memory>

class IProductMessageHandler;
class WebSocketManager;

namespace comm
{
// The one object through which the application talks to the host: the outbox-file protocol
// with the engine script, the WebSocket requests of every tool, the host-alive check and the
// host-link state file. Message thread only.
class Comm : public IComm, public HostMessageSender
{
public:
    using Callback = std::function<void (juce::var)>;

    Comm (AppState appState, IProductMessageHandler& handler);
    ~Comm() override;

    // Dispatches the host messages not handled yet; returns how many there were.
    int processHostOutbox() override;
    juce::String getGuestOutboxFileContents() override;
    void setGuestOutboxFileContents (juce::StringRef text) override;

    // Appends one application message for the engine script and asks the host to read it.
    // A text with a line break would become several outbox lines and is refused.
    bool sendMessage (juce::StringRef text);

    bool consumeHostVersion();
    void invokeHostScriptPluginViaWebSocket (juce::String targetScript, juce::String method, juce::var argument,
                                             Callback callback, bool pressureLimited);
    void invokeHostScriptConnectionRequest (Callback callback);
    void purgePlaybackPendingResponses();
    bool isMasterAlive() const;

    // From the start of the quit on, requests made while no WebSocket session exists are
    // all kept for the last session, so the stores tools send as they are destroyed arrive.
    void beginShutDown();
    void shutDown();

    WebSocketManager& getWebSocketManager() { return *webSocketManager; }

    bool isOlderHost() const { return olderHost; }

    static const juce::Identifier COMM_STATE;

private:
    juce::File tempFile (const char* name) const;
    void readGuestCommState();
    void writeGuestCommState();
    bool handleHostLine (const juce::String& line);
    void trimGuestOutbox();

    bool olderHost = false;
    const juce::String stateFileName { "Comm" };
    int32_t messageCounter = 0;
    int32_t lastReceived = 0;
    AppState appState;
    IProductMessageHandler& productMessageHandler;
    juce::ValueTree commState { COMM_STATE };
    std::unique_ptr<WebSocketManager> webSocketManager;

    JUCE_DECLARE_NON_COPYABLE (Comm)
};
} // namespace comm
