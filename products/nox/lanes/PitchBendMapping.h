#pragma once

#include "products/nox/model/PitchBendScale.h"

// Where the two pitch-bend scales meet the lane: pixel rows, the drawing grid and the tag text.
namespace nox::midi
{
// The value shown at a lane pixel row; rows beyond the margins clamp to the scale's ends.
int viewYToPitchBendVal (int viewY, int viewHeight, int margin, bool isNotePerformer);

// The lane pixel row of a value.
int pitchBendValToViewY (int value, int viewHeight, int margin, bool isNotePerformer);

// Extended-scale value of a semitone offset.
int semitonesToPitchBendNpVal (float semitones);

// Extended-scale value moved to the drawing grid of 0.05 semitone.
int snapPitchBendNpValToDragGrid (int value);

// The value tag's text: semitones with two decimals on the extended scale, the offset from
// the centre otherwise; positive values carry a "+".
juce::String formatPitchBendTagLabel (int value, bool isNotePerformer);
} // namespace nox::midi
