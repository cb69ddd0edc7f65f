/*
 * Runs a request loop across two threads that moves the local play line to the host's position.
 * The poll thread just posts a call every interval; the message thread sends the request, and the
 * reply is posted back there before it touches the transport tree. Posted calls and reply
 * callbacks reach the updater through a weak pointer to alive, a shared slot holding its address,
 * and do nothing once that slot is gone. The transport has to be playing before startPolling(),
 * since the loop ends as soon as it is not.
 */
#include "products/nox/core/PlaybackLinePositionUpdater.h"

#include "engine/product/IProductActionSender.h"
#include "engine/utils/VarInt.h"
#include "products/nox/core/actions/UpdatePlaybackLinePosition.h"
#include "products/nox/model/Meter.h"
#include "products/nox/model/Transport.h"

#include <juce_events/juce_events.h>

namespace nox
{
PlaybackLinePositionUpdater::PollThread::PollThread (PlaybackLinePositionUpdater& u)
    : juce::Thread ("Noxara PlaybackLinePosition Poll Thread"), updater (u), target (u.alive)
{
}

PlaybackLinePositionUpdater::PollThread::~PollThread()
{
    // Normally ended already; otherwise this waits for the current sleep to finish.
    stopThread (-1);
}

void PlaybackLinePositionUpdater::PollThread::run()
{
    while (! threadShouldExit() && updater.transport.isPlaying())
    {
        // Passes a copy of the weak pointer instead of capturing this, so the posted call can
        // outlive both thread and updater.
        post (target, [] (PlaybackLinePositionUpdater& u) { u.sendPlaybackLinePositionRequest (true); });
        // Not cut short by a request to exit: a stop waits out the current interval.
        juce::Thread::sleep (pollIntervalMs);
    }
}

PlaybackLinePositionUpdater::PlaybackLinePositionUpdater (IProductActionSender& s, Transport& t)
    : sender (s), transport (t), alive (std::make_shared<PlaybackLinePositionUpdater*> (this))
{
}

PlaybackLinePositionUpdater::~PlaybackLinePositionUpdater()
{
    // The thread reads updater.transport directly, so it has to end before the updater's members
    // go.
    stopPolling();
    alive.reset();
}

void PlaybackLinePositionUpdater::post (std::weak_ptr<PlaybackLinePositionUpdater*> target,
                                        std::function<void (PlaybackLinePositionUpdater&)> call)
{
    juce::MessageManager::callAsync ([target = std::move (target), call = std::move (call)]
    {
        // The lock keeps the slot alive, not the updater itself, so the updater must be destroyed
        // on the message thread, where this call cannot be halfway through.
        if (const auto updater = target.lock())
            call (**updater);
    });
}

void PlaybackLinePositionUpdater::startPolling()
{
    if (pollThread != nullptr && pollThread->isThreadRunning())
    {
        pollThread->signalThreadShouldExit();
        // The loop may still be in its 100 ms sleep, which normally fits within the 250 ms limit.
        pollThread->waitForThreadToExit (joinTimeoutMs);
    }

    sender.purgePlaybackPendingResponses();

    // Assigning destroys the old PollThread, whose destructor waits without limit if the timed
    // wait ran out.
    pollThread = std::make_unique<PollThread> (*this);
    pollThread->startThread();
}

void PlaybackLinePositionUpdater::stopPolling()
{
    if (pollThread == nullptr)
        return;

    if (pollThread->isThreadRunning())
    {
        pollThread->signalThreadShouldExit();
        pollThread->waitForThreadToExit (joinTimeoutMs);
    }

    pollThread.reset();
}

bool PlaybackLinePositionUpdater::isPolling() const
{
    return pollThread != nullptr && pollThread->isThreadRunning();
}

void PlaybackLinePositionUpdater::requestSingleUpdate()
{
    post (alive, [] (PlaybackLinePositionUpdater& u) { u.sendPlaybackLinePositionRequest (false); });
}

void PlaybackLinePositionUpdater::sendPlaybackLinePositionRequest (bool fromPoll)
{
    // A poll call posted before a stop may run after it.
    if (fromPoll && ! transport.isPlaying())
        return;

    actions::UpdatePlaybackLinePosition request;
    request.setOnResponse ([target = std::weak_ptr (alive)] (juce::var reply)
    {
        if (const auto updater = target.lock())
            (*updater)->onPlaybackLinePositionResponse (reply);
    });

    if (fromPoll)
        sender.sendActionWithPressureLimit (request);
    else
        sender.sendAction (request, false);
}

void PlaybackLinePositionUpdater::applyFromHostResponse (const juce::var& reply)
{
    onPlaybackLinePositionResponse (reply);
}

void PlaybackLinePositionUpdater::onPlaybackLinePositionResponse (const juce::var& reply)
{
    post (alive, [reply] (PlaybackLinePositionUpdater& u) { u.applyPlaybackLinePositionInfoOnMessageThread (reply); });
}

void PlaybackLinePositionUpdater::applyPlaybackLinePositionInfoOnMessageThread (const juce::var& reply)
{
    const auto* object = reply.getDynamicObject();

    if (object == nullptr)
        return;

    const auto meterText = object->getProperty ("currentMeter").toString();
    if (meterText.isNotEmpty())
        transport.tree.setProperty (Transport::playLineMeter, Meter::fromString (meterText).toString(), nullptr);

    const auto barId = VarInt::read (object->getProperty ("currentPlaybackPosBar"));
    const auto pos = VarInt::read (object->getProperty ("currentPlaybackPosSr"));
    // A bar of 0 or less leaves the play line where it is, while the meter and time of the same
    // reply still apply.
    if (barId > 0)
        transport.setPlayLinePosWithDelay (barId, pos);

    if (object->hasProperty ("currentTimeMillis"))
        transport.tree.setProperty (Transport::timeMillis,
                                    VarInt::read64 (object->getProperty ("currentTimeMillis")), nullptr);
}
} // namespace nox
