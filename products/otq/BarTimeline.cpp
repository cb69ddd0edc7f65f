#include "products/otq/BarTimeline.h"

#include "products/otq/Bar.h"

#include <limits>

namespace otq
{
namespace
{
// Sums run wide, so that no bar list, however malformed, overflows them.
int saturate (std::int64_t ticks)
{
    return (int) juce::jlimit<std::int64_t> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), ticks);
}
} // namespace

BarTimeline::BarTimeline (const juce::ValueTree& barList)
{
    for (const auto& child : barList)
    {
        const Bar bar { child };
        bars.push_back ({ bar.getBarNumber(), bar.getLength() });
        lastBarNumber = juce::jmax (lastBarNumber, bars.back().number);
    }
}

bool BarTimeline::hasBar (int barNumber) const
{
    for (const auto& b : bars)
        if (b.number == barNumber)
            return true;
    return false;
}

int BarTimeline::locationToTicks (int bar, int pos) const
{
    std::int64_t ticks = pos;

    for (const auto& b : bars)
    {
        if (b.number == bar)
            break;
        ticks += b.length;
    }

    return saturate (ticks);
}

Poser BarTimeline::ticksToLocation (int ticks) const
{
    return ticksToLocation ((std::int64_t) ticks);
}

Poser BarTimeline::ticksToLocation (std::int64_t ticks) const
{
    for (size_t i = 0; i < bars.size(); ++i)
    {
        const auto& b = bars[i];

        if (b.length > ticks || b.number == lastBarNumber || i + 1 == bars.size())
            return { b.number, saturate (ticks) };

        ticks -= b.length;
    }

    return { 1, saturate (ticks) };
}

Poser BarTimeline::getRealLocation (int bar, int pos) const
{
    std::int64_t ticks = pos;

    for (const auto& b : bars)
        if (b.number < bar)
            ticks += b.length;

    return ticksToLocation (ticks);
}
} // namespace otq
