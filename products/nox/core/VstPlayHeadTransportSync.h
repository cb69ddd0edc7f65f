#pragma once

#include <juce_events/juce_events.h>

namespace nox
{
class Score;
class Transport;

// Mirrors a plug-in host's play head into the transport: where it is and whether it plays.
// Nothing in the application feeds it, so it stays idle there; a plug-in shell would store a
// snapshot and trigger the update.
class VstPlayHeadTransportSync : private juce::AsyncUpdater
{
public:
    VstPlayHeadTransportSync (Score& score, Transport& transport);
    ~VstPlayHeadTransportSync() override;

    // Applies the stored snapshot: a change between playing and stopped starts or stops the
    // transport (the first state seen never stops it), and while playing the play line follows
    // the play head.
    void handleAsyncUpdate() override;

    // For tests: what a plug-in shell's play head would report.
    void setSnapshotForTesting (double quarterNotes, bool playing);

private:
    Score& score;
    Transport& transport;

    double snapshotQuarterNotes = 0.0;
    bool snapshotPlaying = false;
    bool snapshotPresent = false;

    bool hasApplied = false;
    bool lastAppliedPlaying = false;
};
} // namespace nox
