#include "products/nox/model/PitchBendScale.h"

#include <limits>

namespace nox::midi
{
namespace
{
constexpr int wheelCentre = 8192;

// Command texts are score content: read numbers wide and saturate, so that absurd digits
// cannot overflow the arithmetic that follows.
int readSaturatedInt (const juce::String& text)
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

    return readSaturatedInt (text.substring (comma + 1).trim());
}
} // namespace

int decodePitchBendCommandText (const juce::String& text, bool isNotePerformer)
{
    const auto letter = text.indexOfChar ('B');

    if (letter < 0)
        return isNotePerformer ? extendedPitchBendCentre : sevenBitPitchBendCentre;

    if (! isNotePerformer)
        return juce::jlimit (0, sevenBitPitchBendMax, parseIntAfterComma (text, letter));

    const auto comma = text.indexOfChar (letter + 1, ',');

    if (comma < 0)
        return extendedPitchBendCentre;

    const auto lowText = text.substring (letter + 1, comma).trim();
    const auto low = lowText.isEmpty() ? 0 : (readSaturatedInt (lowText) & 0x7f);
    const auto high = parseIntAfterComma (text, comma);

    const auto wheel = static_cast<juce::int64> (low) + 128 * static_cast<juce::int64> (high);
    const auto value = (wheel - wheelCentre) / 2 + extendedPitchBendCentre;
    return static_cast<int> (juce::jlimit (static_cast<juce::int64> (0), static_cast<juce::int64> (extendedPitchBendMax), value));
}
} // namespace nox::midi
