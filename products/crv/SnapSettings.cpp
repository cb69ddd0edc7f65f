#include "products/crv/SnapSettings.h"

#include <limits>

namespace crv
{
juce::String SnapSettings::toString() const
{
    return enabled ? value.toString() : "off:" + value.toString();
}

SnapSettings SnapSettings::fromString (const juce::String& text)
{
    if (text.isEmpty())
        return {};

    if (text.startsWithIgnoreCase ("off:"))
        return { false, QuantizeValue::fromString (text.fromFirstOccurrenceOf (":", false, false)) };

    return { true, QuantizeValue::fromString (text) };
}

int SnapSettings::snapToNearest (int ticks) const
{
    const juce::int64 step = value.toTicks();

    if (! enabled || step <= 0)
        return ticks;

    // 64-bit, so a tick near the end of the int range cannot wrap when half a step is added.
    const juce::int64 shifted = ticks + step / 2;
    const juce::int64 snapped = shifted - shifted % step;

    return (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), snapped);
}
} // namespace crv
