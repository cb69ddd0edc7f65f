#pragma once

#include "products/crv/SnapSettings.h"

#include <juce_core/juce_core.h>

namespace crv
{
// Dropped files larger than this are refused before a byte is read: MIDI files are small, and
// everything read ends up as a clip in the tool's state.
constexpr juce::int64 maxMidiFileBytes = 16 * 1024 * 1024;

// Reads one Standard MIDI File into an import payload:
// {"staffList": [{"relativeStaffIndex", "noteList": [{"relativeTicks", "pitch", "duration",
// "velocity", "relativeBarIndex", "positionInBar", "voice"}]}], "totalTicks"}, in score ticks
// (256 to the quarter note) from the file's start, snapped to the grid and spread over four
// voices. Only regular files are opened, so a pipe or device named like a MIDI file cannot block.
juce::Result parseMidiFileToScorePayload (const juce::File& file, juce::var& payload, const SnapSettings& snap);

// The same for the bytes of a file already read.
juce::Result parseMidiDataToScorePayload (const void* data, size_t size, juce::var& payload, const SnapSettings& snap);

// Reads several files into one payload, staff after staff. errors (when given) receives one
// line per file that failed: its name, ": " and the reason.
juce::Result parseMidiFilesToScorePayload (const juce::Array<juce::File>& files,
                                           juce::var& payload,
                                           const SnapSettings& snap,
                                           juce::StringArray* errors);

// Appends the staves of source to target, numbering them on after target's own.
void appendImportPayloadStaffList (juce::var& target, const juce::var& source);

// The compact form of an import payload that the paste request carries:
// {"totalTicks", "staffList": [{"relativeStaffIndex", "noteList": [[relativeTicks, pitch,
// duration, velocity, voice], ...]}]}; void for a payload that is not an object.
juce::var buildPasteMidiContent (const juce::var& importPayload);
} // namespace crv
