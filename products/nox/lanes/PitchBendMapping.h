#pragma once

#include <juce_core/juce_core.h>

// Pitch bend lives on one of two scales, chosen per score by its sound set: the 7-bit scale of
// every MIDI controller (0..127, centre 64), or with NotePerformer an extended scale of
// 0..1023 (centre 512, 256 steps per semitone, +-2 semitones).
namespace nox::midi
{
// The value shown at a lane pixel row; rows beyond the margins clamp to the scale's ends.
int viewYToPitchBendVal (int viewY, int viewHeight, int margin, bool isNotePerformer);

// The lane pixel row of a value.
int pitchBendValToViewY (int value, int viewHeight, int margin, bool isNotePerformer);

// The node value of a stored pitch-bend command text ("~B", "~-B" or "~.B" and two numbers:
// on the extended scale the low and high 7 bits of the wheel value, otherwise 0 and the value).
int decodePitchBendCommandText (const juce::String& text, bool isNotePerformer);

// Extended-scale value of a semitone offset.
int semitonesToPitchBendNpVal (float semitones);

// Extended-scale value moved to the drawing grid of 0.05 semitone.
int snapPitchBendNpValToDragGrid (int value);

// The value tag's text: semitones with two decimals on the extended scale, the offset from
// the centre otherwise; positive values carry a "+".
juce::String formatPitchBendTagLabel (int value, bool isNotePerformer);
} // namespace nox::midi
