#include "engine/utils/VarInt.h"

#include "engine/utils/LeadingInt.h"

#include <cmath>
#include <limits>

namespace VarInt
{
int read (const juce::var& value)
{
    if (value.isInt())
        return static_cast<int> (value);

    if (value.isInt64())
        return static_cast<int> (static_cast<juce::int64> (value));

    if (value.isDouble())
    {
        const auto number = static_cast<double> (value);

        if (std::isnan (number))
            return 0;

        return static_cast<int> (juce::jlimit (static_cast<double> (std::numeric_limits<int>::min()),
                                               static_cast<double> (std::numeric_limits<int>::max()), number));
    }

    if (value.isString())
        return LeadingInt::wrapped (value.toString());

    if (value.isBool())
        return static_cast<bool> (value) ? 1 : 0;

    return 0;
}
} // namespace VarInt
