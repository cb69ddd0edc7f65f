/*
 * Writes a new label or place into a hit point's own tree, remembers the point, and later builds
 * the request text from that tree.
 */
#include "products/nox/tempo/EditHitPoint.h"

#include "products/nox/core/actions/DataStr.h"

namespace nox::actions
{
void EditHitPoint::begin()
{
    HitPointRequest::begin();
    // Otherwise a rename that follows a move would send a place again.
    newPoser.reset();
}

void EditHitPoint::updateHitPoint (HitPoint point, const juce::String& label)
{
    point.tree.setProperty (HitPoint::label, label, nullptr);
    hitPoint = std::move (point);
}

void EditHitPoint::updateHitPointPoser (HitPoint point, const Poser& poser)
{
    point.tree.setProperty (HitPoint::barId, poser.getBarId(), nullptr);
    point.tree.setProperty (HitPoint::pos, poser.getPos(), nullptr);
    newPoser = poser;
    hitPoint = std::move (point);
}

juce::String EditHitPoint::buildDataString() const
{
    if (! hitPoint)
        return {};

    auto text = juce::String (hitPoint->getId()) + ";" + escapeDataStrText (hitPoint->getLabel()) + ";";

    // `newPoser` only tells that a move happened; the numbers come from the HITPOINT itself.
    if (newPoser)
    {
        const auto poser = hitPoint->getPoser();
        text << poser.getBarId() << "," << poser.getPos();
    }

    return text;
}
} // namespace nox::actions
