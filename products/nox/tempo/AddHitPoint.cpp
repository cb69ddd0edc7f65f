/*
 * Builds a HITPOINT from a place and a label, adds it to the list and remembers it, so that the
 * request text can later be read back from that same point.
 */
#include "products/nox/tempo/AddHitPoint.h"

#include "products/nox/core/actions/DataStr.h"

namespace nox::actions
{
HitPoint AddHitPoint::addHitPoint (HitPointList list, const Poser& poser, const juce::String& label)
{
    HitPoint added { juce::ValueTree (HitPoint::HITPOINT) };
    added.tree.setProperty (HitPoint::barId, poser.getBarId(), nullptr);
    added.tree.setProperty (HitPoint::pos, poser.getPos(), nullptr);
    added.tree.setProperty (HitPoint::label, label, nullptr);
    list.addHitPoint (added);
    hitPoint = added;
    return added;
}

juce::String AddHitPoint::buildDataString() const
{
    if (! hitPoint)
        return {};

    // Bar 3 and position 96 end the text as ";3,96".
    const auto poser = hitPoint->getPoser();
    return escapeDataStrText (hitPoint->getLabel()) + ";" + juce::String (poser.getBarId()) + ","
           + juce::String (poser.getPos());
}
} // namespace nox::actions
