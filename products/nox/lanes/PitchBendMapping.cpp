#include "products/nox/lanes/PitchBendMapping.h"

#include <cmath>
#include <limits>

namespace nox::midi
{
namespace
{
constexpr int sevenBitMax = 127;
constexpr int sevenBitCentre = 64;
constexpr int extendedMax = 1023;
constexpr int extendedCentre = 512;
constexpr float extendedStepsPerSemitone = 256.0f;
constexpr int wheelCentre = 8192;
constexpr float dragGridSemitones = 0.05f;
constexpr float maxBendSemitones = 2.0f;

int scaleMax (bool isNotePerformer)
{
    return isNotePerformer ? extendedMax : sevenBitMax;
}

// Command texts are score content: read numbers wide and saturate, so that absurd digits
// cannot overflow the arithmetic that follows.
int readInt (const juce::String& text)
{
    const auto wide = text.getLargeIntValue();
    return static_cast<int> (juce::jlimit (static_cast<juce::int64> (std::numeric_limits<int>::min()),
                                           static_cast<juce::int64> (std::numeric_limits<int>::max()),
                                           wide));
}

// The integer after the first comma at or after `from`; 0 without a comma or digits.
int parseIntAfterComma (const juce::String& text, int from)
{
    const auto comma = text.indexOfChar (juce::jmax (0, from), ',');

    if (comma < 0)
        return 0;

    return readInt (text.substring (comma + 1).trim());
}
} // namespace

int viewYToPitchBendVal (int viewY, int viewHeight, int margin, bool isNotePerformer)
{
    const auto max = scaleMax (isNotePerformer);
    const auto usable = viewHeight - 2 * margin;

    // A lane with no usable height has no rows to map; treat every row as the top one.
    const auto fraction = usable > 0 ? static_cast<float> (viewY - margin) / static_cast<float> (usable) : 0.0f;
    const auto value = max - juce::roundToInt (fraction * static_cast<float> (max));
    return juce::jlimit (0, max, value);
}

int pitchBendValToViewY (int value, int viewHeight, int margin, bool isNotePerformer)
{
    const auto max = scaleMax (isNotePerformer);
    const auto usable = viewHeight - 2 * margin;
    return margin + juce::roundToInt (static_cast<float> (max - value) / static_cast<float> (max) * static_cast<float> (usable));
}

int decodePitchBendCommandText (const juce::String& text, bool isNotePerformer)
{
    const auto letter = text.indexOfChar ('B');

    if (letter < 0)
        return isNotePerformer ? extendedCentre : sevenBitCentre;

    if (! isNotePerformer)
        return juce::jlimit (0, sevenBitMax, parseIntAfterComma (text, letter));

    const auto comma = text.indexOfChar (letter + 1, ',');

    if (comma < 0)
        return extendedCentre;

    const auto lowText = text.substring (letter + 1, comma).trim();
    const auto low = lowText.isEmpty() ? 0 : (readInt (lowText) & 0x7f);
    const auto high = parseIntAfterComma (text, comma);

    const auto wheel = static_cast<juce::int64> (low) + 128 * static_cast<juce::int64> (high);
    const auto value = (wheel - wheelCentre) / 2 + extendedCentre;
    return static_cast<int> (juce::jlimit (static_cast<juce::int64> (0), static_cast<juce::int64> (extendedMax), value));
}

int semitonesToPitchBendNpVal (float semitones)
{
    return juce::jlimit (0, extendedMax, juce::roundToInt (semitones * extendedStepsPerSemitone + static_cast<float> (extendedCentre)));
}

int snapPitchBendNpValToDragGrid (int value)
{
    const auto semitones = static_cast<float> (value - extendedCentre) / extendedStepsPerSemitone;
    auto snapped = static_cast<float> (juce::roundToInt (semitones / dragGridSemitones)) * dragGridSemitones;
    snapped = juce::jlimit (-maxBendSemitones, maxBendSemitones, snapped);
    return semitonesToPitchBendNpVal (snapped);
}

juce::String formatPitchBendTagLabel (int value, bool isNotePerformer)
{
    if (isNotePerformer)
    {
        const auto semitones = static_cast<float> (value - extendedCentre) / extendedStepsPerSemitone;

        if (std::abs (semitones) < 0.005f)
            return "0";

        return (semitones > 0.0f ? "+" : "") + juce::String (semitones, 2);
    }

    const auto offset = value - sevenBitCentre;
    return (offset > 0 ? "+" : "") + juce::String (offset);
}
} // namespace nox::midi
