#pragma once

#include "products/crv/ScorePayloadBarInfo.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>

namespace crv
{
// File ticks (960 to the quarter note) per score tick (256 to the quarter note).
constexpr double fileTicksPerScoreTick = 960.0 / 256.0;

// Fills the bar table from a score payload's "barList"; totalTicks is where the last bar ends,
// in file ticks. Fails when the list is not an array or holds no object.
juce::Result buildScorePayloadBarTable (const juce::var& barList,
                                        ScorePayloadBarTable& bars,
                                        ScorePayloadBarIndex& indexByBarNumber,
                                        double& totalTicks);

// Calls visit (onTick, offTick, pitch) in file ticks for every note of a staff's bars that
// lies in a bar of the table, in payload order; pitches outside 0..127 are skipped.
using ScorePayloadNoteVisitor = std::function<void (double onTick, double offTick, int pitch)>;
void forEachNoteInStaffBarList (const juce::var& staffBarList,
                                const ScorePayloadBarTable& bars,
                                const ScorePayloadBarIndex& indexByBarNumber,
                                const ScorePayloadNoteVisitor& visit);

// Adds a staff's notes (channel 1, velocity 100) and the controller and pitch-bend events of
// its command texts in time order; at one time the track's own events come first, then notes,
// then commands, each in payload order.
void appendStaffBarsToMidiTrack (juce::MidiMessageSequence& track,
                                 const juce::var& staffBarList,
                                 const ScorePayloadBarTable& bars,
                                 const ScorePayloadBarIndex& indexByBarNumber);

// Writes a score payload as a type 1 Standard MIDI File at 960 ticks to the quarter note: a
// conductor track with the tempo and the meters, then one named track per staff. The target
// is replaced whole, and only when everything succeeded.
juce::Result writeMidiFileFromScoreData (const juce::File& file, const juce::var& scorePayload);
} // namespace crv
