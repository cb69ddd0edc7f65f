#include "products/crv/VarToInt.h"

#include <cmath>
#include <limits>

namespace crv
{
int varToInt (const juce::var& value)
{
    if (value.isInt())
        return (int) value;

    if (value.isInt64())
        return static_cast<int> ((juce::int64) value);

    if (value.isDouble())
    {
        const auto d = (double) value;

        if (std::isnan (d))
            return 0;

        // Converting a double outside the int range is undefined, so clamp first.
        return (int) std::trunc (juce::jlimit ((double) std::numeric_limits<int>::min(),
                                               (double) std::numeric_limits<int>::max(), d));
    }

    if (value.isString())
        return value.toString().getIntValue();

    return 0;
}
} // namespace crv
