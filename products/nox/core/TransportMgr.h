#pragma once

#include "products/nox/core/PlaybackLinePositionUpdater.h"
#include "products/nox/core/actions/SetPlayLinePos.h"
#include "products/nox/core/actions/Transport.h"
#include "products/nox/model/Poser.h"

#include <atomic>
#include <functional>
#include <memory>

class IProductActionSender;
class Product;

namespace nox
{
class Transport;

// The user's transport gestures as requests to the host. The local transport changes at once;
// replies only move the play line. A stop is sent again twice, 200 ms apart, unless playback
// starts again or a newer stop takes over.
//
// Scheduled repetitions and reply callbacks hold a weak reference to the manager, so those
// that fall due after it was destroyed do nothing.
class TransportMgr
{
public:
    // Runs the call on the message thread after the delay.
    using Scheduler = std::function<void (int delayMs, std::function<void()> call)>;

    static constexpr int stopResendDelayMs = 200;

    // Schedules with juce::Timer::callAfterDelay.
    TransportMgr (IProductActionSender& sender, Transport& transport, Product& product);
    TransportMgr (IProductActionSender& sender, Transport& transport, Product& product, Scheduler scheduler);
    // Stops polling; pending stop repetitions do nothing.
    ~TransportMgr();

    void sendPlay();
    void sendPlayFrom (const Poser& poser);
    void sendStop();
    // Moves the play line while stopped.
    void scrubPlayLineTo (const Poser& poser);

    void requestPlaybackLinePositionUpdate();
    void resumePlayLinePollingIfPlaying();
    void stopPlayLinePolling();

    // One scheduled repetition of the stop of that generation (attempt 1 or 2).
    void runStopResend (int generation, int attempt);

    PlaybackLinePositionUpdater& getUpdater() { return updater; }

private:
    bool isPluginShell() const;
    void play (std::function<void()> buildRequest);
    void sendStopRequest();
    void scheduleStopResend (int generation, int attempt);
    WebSocketAction::ResponseCallback toUpdater();

    IProductActionSender& sender;
    Transport& transport;
    Product& product;
    PlaybackLinePositionUpdater updater;
    actions::Transport transportRequest;
    actions::SetPlayLinePos setPlayLinePosRequest;
    std::atomic<int> stopGeneration { 0 };
    Scheduler scheduler;
    std::shared_ptr<TransportMgr*> alive;

    JUCE_DECLARE_NON_COPYABLE (TransportMgr)
};
} // namespace nox
