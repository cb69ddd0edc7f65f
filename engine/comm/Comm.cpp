#include "engine/comm/Comm.h"

#include "engine/platform/HostPresence.h"

// The host link does not talk to the host yet: every request is dropped and no outbox is
// read, which is what the rest of the application already does without a host link.
namespace comm
{
Comm::Comm (AppState state, IProductMessageHandler& handler)
    : appState (std::move (state)), productMessageHandler (handler)
{
}

Comm::~Comm() = default;

int Comm::processHostOutbox() { return 0; }
juce::String Comm::getGuestOutboxFileContents() { return {}; }
void Comm::setGuestOutboxFileContents (juce::StringRef) {}
bool Comm::sendMessage (juce::StringRef) { return false; }
bool Comm::consumeHostVersion() { return false; }
void Comm::invokeHostScriptPluginViaWebSocket (juce::String, juce::String, juce::var, Callback, bool) {}
void Comm::invokeHostScriptConnectionRequest (Callback) {}
void Comm::purgePlaybackPendingResponses() {}
bool Comm::isMasterAlive() const { return platform::masterIsAlive(); }
void Comm::shutDown() {}
} // namespace comm
