/*
 * Converts between a lane type and its stored text, with the text's index in the table as the
 * type's number. "Automation" is found at index 2.
 */
#include "products/nox/model/LaneType.h"

#include <array>

namespace nox
{
namespace
{
constexpr std::array<const char*, 3> texts {
    "None",
    "Velocity",
    "Automation",
};
} // namespace

LaneType LaneType::fromString (const juce::String& text)
{
    for (size_t i = 0; i < texts.size(); ++i)
        if (text == texts[i])
            return { static_cast<int> (i) };

    return {};
}

juce::String LaneType::toString() const
{
    // A number outside the table is written as "None", so no index past the end is read.
    if (value < 0 || value >= static_cast<int> (texts.size()))
        return texts[0];

    return texts[static_cast<size_t> (value)];
}
} // namespace nox
