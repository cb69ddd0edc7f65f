#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace platform
{
// One running instance per kit root. The first process takes a lock and listens on a local
// socket; a later process finds the lock taken, hands its command line over the socket and
// ends. Lock and socket live in an owner-only folder under /tmp (a socket path is limited
// to 108 bytes, too short for the kit root), named after a hash of the kit root.
class SingleInstance
{
public:
    explicit SingleInstance (const juce::File& kitRoot);
    ~SingleInstance();

    // True when this process is the running instance (or when no lock can be had at all, so
    // that a broken temporary folder never stops the application from working).
    bool becomePrimary();

    // In the running instance: called on the message thread with each later launch's command line.
    void listen (std::function<void (juce::String)> onAnotherInstance);

    // In a later launch: hands the command line to the running instance. False when it
    // could not be reached.
    bool sendToPrimary (const juce::String& commandLine);

    juce::String getSocketPath() const { return socketPath; }

    // Writes all bytes to a connected socket; false when the peer is gone or the write
    // fails. Never raises SIGPIPE.
    static bool sendAll (int handle, const char* bytes, size_t size);

private:
    class Listener;

    juce::String folderPath, lockPath, socketPath;
    int lockHandle = -1;
    std::unique_ptr<Listener> listener;

    JUCE_DECLARE_NON_COPYABLE (SingleInstance)
};
} // namespace platform
