/*
 * Converts beam settings to and from their stored names. A name's position in the list is its enum
 * value, so both must keep the same order.
 */
#include "products/qwl/QwlBeams.h"

namespace qwl
{
namespace
{
const juce::StringArray qwlBeamsNames { "Beams2", "Beams3", "Beams4", "Beams5" };
}

QwlBeams QwlBeams::fromString (juce::String text)
{
    // Case counts: "beams3" is not found and gives beams4.
    const auto index = qwlBeamsNames.indexOf (text);
    return index < 0 ? QwlBeams (beams4) : QwlBeams (index);
}

juce::String QwlBeams::toString() const
{
    return value >= 0 && value < qwlBeamsNames.size() ? qwlBeamsNames[value] : juce::String();
}
} // namespace qwl
