/*
 * Turns text into numbers and numbers into text; each function stands alone and holds no state.
 */
#include "engine/gfx/Numbers.h"

#include "engine/utils/LeadingInt.h"

#include <algorithm>
#include <charconv>

namespace gfx
{
int stringToInt (juce::String text)
{
    return LeadingInt::clamped (text);
}

float stringToDouble (juce::String text)
{
    auto p = text.getCharPointer();
    return (float) juce::CharacterFunctions::readDoubleValue (p);
}

juce::String toFixed (double value, int decimals)
{
    // to_chars ignores the locale; a text form would follow LC_NUMERIC.
    char buffer[512];
    // A double needs up to 309 integer digits, a sign and a point, which leaves about 200 decimals
    // in the buffer. A longer request fails and gives an empty string; a negative count is taken
    // as 0.
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed,
                                       std::max (0, decimals));
    if (result.ec != std::errc())
        return {};
    return juce::String (buffer, (size_t) (result.ptr - buffer));
}
} // namespace gfx
