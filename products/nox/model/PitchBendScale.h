#pragma once

#include <juce_core/juce_core.h>

// Pitch bend lives on one of two scales, chosen per score by its sound set: the 7-bit scale of
// every MIDI controller (0..127, centre 64), or with NotePerformer an extended scale of
// 0..1023 (centre 512, 256 steps per semitone, +-2 semitones).
namespace nox::midi
{
inline constexpr int sevenBitPitchBendMax = 127;
inline constexpr int sevenBitPitchBendCentre = 64;
inline constexpr int extendedPitchBendMax = 1023;
inline constexpr int extendedPitchBendCentre = 512;
inline constexpr float extendedPitchBendStepsPerSemitone = 256.0f;

// The node value of a stored pitch-bend command text ("~B", "~-B" or "~.B" and two numbers:
// on the extended scale the low and high 7 bits of the wheel value, otherwise 0 and the value).
int decodePitchBendCommandText (const juce::String& text, bool isNotePerformer);
} // namespace nox::midi
