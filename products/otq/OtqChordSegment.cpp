/*
 * Answers questions about a segment's key pitches from its slots. An empty result means either
 * that there are no slots or that the slot concerned has no pitch. With a single grounding slot,
 * the start pitch and the last grounding pitch are the same.
 */
#include "products/otq/OtqChordSegment.h"

namespace otq
{
std::optional<int> OtqChordSegment::getStartPitch() const
{
    if (groundingSlots.empty())
        return std::nullopt;
    return groundingSlots.front().pitch;
}

std::optional<int> OtqChordSegment::getGroundingLastPitch() const
{
    if (groundingSlots.empty())
        return std::nullopt;
    return groundingSlots.back().pitch;
}

std::optional<int> OtqChordSegment::getLinkPitch() const
{
    if (zoneSlots.empty())
        return std::nullopt;
    return zoneSlots.back().pitch;
}

std::vector<int> OtqChordSegment::getChordPitches() const
{
    return chord.getPitchList().getPitches();
}
} // namespace otq
