#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class IProductActionSender;

namespace nox
{
class Transport;

// Keeps the local play line in step with the host's: while the transport plays, a poll thread
// asks every 100 ms (through the message thread) where the host's play line is, and every reply
// that carries a position moves the local one.
//
// Calls posted to the message thread and reply callbacks hold a weak reference to the updater,
// so those that fall due after it was destroyed do nothing.
class PlaybackLinePositionUpdater
{
public:
    // Polls for as long as it has not been asked to exit and the transport plays; it reads only
    // the transport's thread-safe play status and never sends anything itself.
    class PollThread : public juce::Thread
    {
    public:
        explicit PollThread (PlaybackLinePositionUpdater& updater);
        ~PollThread() override;

        void run() override;

    private:
        PlaybackLinePositionUpdater& updater;
        std::weak_ptr<PlaybackLinePositionUpdater*> target;
    };

    static constexpr int pollIntervalMs = 100;
    // The longest the message thread waits for the poll thread to end.
    static constexpr int joinTimeoutMs = 250;

    PlaybackLinePositionUpdater (IProductActionSender& sender, Transport& transport);
    // Stops polling first.
    ~PlaybackLinePositionUpdater();

    // Message thread. Replaces a running poll thread; replies still pending from earlier polls
    // are dropped by the host link, so they cannot move the play line any more.
    void startPolling();
    void stopPolling();
    bool isPolling() const;

    // One request, not pressure-limited, posted to the message thread.
    void requestSingleUpdate();
    // Message thread. A polled request is skipped once the transport stops, and goes
    // pressure-limited.
    void sendPlaybackLinePositionRequest (bool fromPoll);

    // Replies of the transport, set-play-line and play-line requests.
    void applyFromHostResponse (const juce::var& reply);
    // Posts the reply to the message thread, to be applied in a later turn of the loop.
    void onPlaybackLinePositionResponse (const juce::var& reply);
    // "currentMeter" (when not empty), the play line from "currentPlaybackPosBar" and
    // "currentPlaybackPosSr" (when the bar is above 0), and "currentTimeMillis" (when present).
    void applyPlaybackLinePositionInfoOnMessageThread (const juce::var& reply);

private:
    // Runs the call on the message thread if this updater still exists by then.
    static void post (std::weak_ptr<PlaybackLinePositionUpdater*> target,
                      std::function<void (PlaybackLinePositionUpdater&)> call);

    IProductActionSender& sender;
    Transport& transport;
    std::unique_ptr<PollThread> pollThread;
    std::shared_ptr<PlaybackLinePositionUpdater*> alive;

    JUCE_DECLARE_NON_COPYABLE (PlaybackLinePositionUpdater)
};
} // namespace nox
