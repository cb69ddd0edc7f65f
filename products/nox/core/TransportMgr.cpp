/*
 * Drives playback from the user's commands: each one changes the local transport first, then
 * starts or stops play-line polling, and sends the host a request whose reply goes to the updater.
 * Stops are repeated on a timer unless playback has resumed or a newer stop has taken over.
 * Delayed calls and replies reach the manager through a weak pointer, so they may arrive after it
 * is gone.
 */
#include "products/nox/core/TransportMgr.h"

#include "engine/product/Product.h"
#include "products/nox/core/actions/DataStr.h"
#include "products/nox/model/Transport.h"

#include <juce_events/juce_events.h>

namespace nox
{
TransportMgr::TransportMgr (IProductActionSender& s, Transport& t, Product& p)
    : TransportMgr (s, t, p, [] (int delayMs, std::function<void()> call) { juce::Timer::callAfterDelay (delayMs, std::move (call)); })
{
}

// The shared pointer holds only the address of this object; its lifetime is what callbacks test.
TransportMgr::TransportMgr (IProductActionSender& s, Transport& t, Product& p, Scheduler sched)
    : sender (s), transport (t), product (p), updater (s, t), scheduler (std::move (sched)),
      alive (std::make_shared<TransportMgr*> (this))
{
}

TransportMgr::~TransportMgr()
{
    updater.stopPolling();
    ++stopGeneration;
    // From here on lock() fails in pending replies and timers, and they do nothing.
    alive.reset();
}

bool TransportMgr::isPluginShell() const
{
    return product.getShellKind() == KitShellKind::plugin;
}

WebSocketAction::ResponseCallback TransportMgr::toUpdater()
{
    return [target = std::weak_ptr (alive)] (juce::var reply)
    {
        if (const auto mgr = target.lock())
            (*mgr)->updater.applyFromHostResponse (reply);
    };
}

// In the plugin shell no polling is started. One request object serves play and stop, so its
// argument is built anew before each send.
void TransportMgr::play (std::function<void()> buildRequest)
{
    transport.play();

    if (! isPluginShell())
        updater.startPolling();

    buildRequest();
    transportRequest.setOnResponse (toUpdater());
    sender.sendAction (transportRequest, false);
}

void TransportMgr::sendPlay()
{
    play ([this] { transportRequest.buildAndSetArg (actions::Transport::Cmd::Play); });
}

void TransportMgr::sendPlayFrom (const Poser& poser)
{
    play ([this, poser] { transportRequest.buildAndSetArg (actions::Transport::Cmd::PlayFrom, poser); });
}

void TransportMgr::sendStopRequest()
{
    transportRequest.buildAndSetArg (actions::Transport::Cmd::Stop);
    transportRequest.setOnResponse (toUpdater());
    sender.sendAction (transportRequest, false);
}

void TransportMgr::scheduleStopResend (int generation, int attempt)
{
    scheduler (stopResendDelayMs, [target = std::weak_ptr (alive), generation, attempt]
    {
        if (const auto mgr = target.lock())
            (*mgr)->runStopResend (generation, attempt);
    });
}

void TransportMgr::sendStop()
{
    transport.stop();
    updater.stopPolling();

    // The new number makes resends still pending from an earlier stop give up, so only one chain
    // runs at a time.
    const auto generation = ++stopGeneration;
    scheduleStopResend (generation, 1);
    sendStopRequest();
}

void TransportMgr::runStopResend (int generation, int attempt)
{
    if (generation != stopGeneration.load())
        return;

    // Playing again ends the chain, as a late stop would halt the new playback.
    if (attempt > 2 || transport.isPlaying())
        return;

    sendStopRequest();

    // Attempt 1 schedules attempt 2, which schedules nothing, so one stop is sent three times at
    // most.
    if (attempt <= 1)
        scheduleStopResend (generation, attempt + 1);
}

void TransportMgr::scrubPlayLineTo (const Poser& poser)
{
    const Poser place (poser.getBarId(), poser.getPos());

    transport.setPlayFromPoser (place);
    transport.stop();
    updater.stopPolling();

    // The play line moves locally at once, without waiting for the host's reply.
    transport.setPlayLinePoser (place);

    actions::setArgWithDataStr (setPlayLinePosRequest, juce::String (place.getBarId()) + "," + juce::String (place.getPos()));
    setPlayLinePosRequest.setOnResponse ([forward = toUpdater()] (juce::var reply)
    {
        // The host answers false for a bar outside the score.
        if (reply.isBool() && ! static_cast<bool> (reply))
            return;
        forward (reply);
    });
    sender.sendAction (setPlayLinePosRequest, false);
}

void TransportMgr::requestPlaybackLinePositionUpdate()
{
    updater.requestSingleUpdate();
}

void TransportMgr::resumePlayLinePollingIfPlaying()
{
    // Playback state is checked so that a stopped transport does not begin polling.
    if (! isPluginShell() && transport.isPlaying())
        updater.startPolling();
}

void TransportMgr::stopPlayLinePolling()
{
    updater.stopPolling();
}
} // namespace nox
