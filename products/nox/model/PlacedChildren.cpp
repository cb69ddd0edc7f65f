/*
 * Finds places among sorted children by halving. Both bounds share one search loop and differ only
 * in whether a child exactly at the place still counts as before it. The children must already
 * ascend by bar and position, because nothing here checks the order.
 */
#include "products/nox/model/PlacedChildren.h"

#include "products/nox/model/Poser.h"

namespace nox::PlacedChildren
{
namespace
{
// The first child for which `before` no longer holds.
template <typename Before>
int partitionPoint (const juce::ValueTree& parent, Before before)
{
    int low = 0, high = parent.getNumChildren();

    while (low < high)
    {
        // With positions 0, 10, 10, 20 in one bar, searching for 10 gives lower bound 1 and upper
        // bound 3.
        const auto mid = low + (high - low) / 2;

        if (before (parent.getChild (mid)))
            low = mid + 1;
        else
            high = mid;
    }

    return low;
}
} // namespace

int compare (const juce::ValueTree& child, const juce::Identifier& barKey, const juce::Identifier& posKey, int bar, int pos)
{
    return Poser::compare (child[barKey], child[posKey], bar, pos);
}

int lowerBound (const juce::ValueTree& parent, const juce::Identifier& barKey, const juce::Identifier& posKey, int bar, int pos)
{
    return partitionPoint (parent, [&] (const juce::ValueTree& child) { return compare (child, barKey, posKey, bar, pos) < 0; });
}

int upperBound (const juce::ValueTree& parent, const juce::Identifier& barKey, const juce::Identifier& posKey, int bar, int pos)
{
    return partitionPoint (parent, [&] (const juce::ValueTree& child) { return compare (child, barKey, posKey, bar, pos) <= 0; });
}
} // namespace nox::PlacedChildren
