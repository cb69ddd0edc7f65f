/*
 * Converts between line types and their stored names; matching is case-sensitive, so "wavy" reads
 * as straight.
 */
#include "products/qwl/QwlLineType.h"

namespace qwl
{
QwlLineType QwlLineType::fromString (juce::String text)
{
    if (text == "Wavy")
        return wavy;
    if (text == "Gliss")
        return gliss;
    return straight;
}

juce::String QwlLineType::toString() const
{
    if (value == gliss)
        return "Gliss";
    if (value == wavy)
        return "Wavy";
    return "Straight";
}
} // namespace qwl
