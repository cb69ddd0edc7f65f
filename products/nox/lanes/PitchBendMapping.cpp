/*
 * Converts pitch-bend values to lane rows and back, to and from semitones, and to tag text. Both
 * scales share the row formulas and differ in the maximum that scaleMax picks, so a round trip
 * needs the same flag both ways.
 */
#include "products/nox/lanes/PitchBendMapping.h"

#include <cmath>

namespace nox::midi
{
namespace
{
constexpr float dragGridSemitones = 0.05f;
constexpr float maxBendSemitones = 2.0f;

int scaleMax (bool isNotePerformer)
{
    return isNotePerformer ? extendedPitchBendMax : sevenBitPitchBendMax;
}
} // namespace

int viewYToPitchBendVal (int viewY, int viewHeight, int margin, bool isNotePerformer)
{
    const auto max = scaleMax (isNotePerformer);
    const auto usable = viewHeight - 2 * margin;

    // A lane with no usable height has no rows to map; treat every row as the top one.
    const auto fraction = usable > 0 ? static_cast<float> (viewY - margin) / static_cast<float> (usable) : 0.0f;
    // Rows grow downwards and values upwards: with height 120 and margin 10, row 10 gives the
    // maximum, row 60 half of it and row 110 zero.
    const auto value = max - juce::roundToInt (fraction * static_cast<float> (max));
    return juce::jlimit (0, max, value);
}

int pitchBendValToViewY (int value, int viewHeight, int margin, bool isNotePerformer)
{
    const auto max = scaleMax (isNotePerformer);
    const auto usable = viewHeight - 2 * margin;
    return margin + juce::roundToInt (static_cast<float> (max - value) / static_cast<float> (max) * static_cast<float> (usable));
}

int semitonesToPitchBendNpVal (float semitones)
{
    return juce::jlimit (0, extendedPitchBendMax, juce::roundToInt (semitones * extendedPitchBendStepsPerSemitone + static_cast<float> (extendedPitchBendCentre)));
}

int snapPitchBendNpValToDragGrid (int value)
{
    const auto semitones = static_cast<float> (value - extendedPitchBendCentre) / extendedPitchBendStepsPerSemitone;
    // An offset of 0.07 semitone is 1.4 grid steps, which rounds to 1 and gives 0.05.
    auto snapped = static_cast<float> (juce::roundToInt (semitones / dragGridSemitones)) * dragGridSemitones;
    snapped = juce::jlimit (-maxBendSemitones, maxBendSemitones, snapped);
    return semitonesToPitchBendNpVal (snapped);
}

juce::String formatPitchBendTagLabel (int value, bool isNotePerformer)
{
    if (isNotePerformer)
    {
        const auto semitones = static_cast<float> (value - extendedPitchBendCentre) / extendedPitchBendStepsPerSemitone;

        // An offset too small for two decimals reads as a plain 0, without a sign or decimals.
        if (std::abs (semitones) < 0.005f)
            return "0";

        return (semitones > 0.0f ? "+" : "") + juce::String (semitones, 2);
    }

    const auto offset = value - sevenBitPitchBendCentre;
    return (offset > 0 ? "+" : "") + juce::String (offset);
}
} // namespace nox::midi
