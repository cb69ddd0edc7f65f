/*
 * Compares the stored snapshot with the playing flag applied last, so the transport is started or
 * stopped on a change only, while each update during playback may move the play line.
 */
#include "products/nox/core/VstPlayHeadTransportSync.h"

#include "products/nox/model/Score.h"
#include "products/nox/model/Transport.h"

namespace nox
{
VstPlayHeadTransportSync::VstPlayHeadTransportSync (Score& s, Transport& t)
    : score (s), transport (t)
{
}

VstPlayHeadTransportSync::~VstPlayHeadTransportSync()
{
    cancelPendingUpdate();
}

void VstPlayHeadTransportSync::setSnapshotForTesting (double quarterNotes, bool playing)
{
    snapshotQuarterNotes = quarterNotes;
    snapshotPlaying = playing;
    snapshotPresent = true;
}

void VstPlayHeadTransportSync::handleAsyncUpdate()
{
    if (! snapshotPresent)
        return;

    // 256 ticks make a quarter note, so 1.5 quarter notes give tick 384.
    const auto ticks = juce::roundToInt (snapshotQuarterNotes * 256.0);
    const auto poser = score.ticksToPoser (ticks);

    if (! hasApplied || snapshotPlaying != lastAppliedPlaying)
    {
        if (snapshotPlaying)
        {
            if (poser.has_value())
                transport.setPlayLinePoser (*poser);
            transport.play();
        }
        else if (hasApplied)
        {
            transport.stop();
        }

        hasApplied = true;
        lastAppliedPlaying = snapshotPlaying;
    }

    // The transport is asked as well: if it was stopped locally while the snapshot still says
    // playing, the line stays put.
    if (snapshotPlaying && transport.isPlaying() && poser.has_value())
        transport.setPlayLinePoser (*poser);
}
} // namespace nox
