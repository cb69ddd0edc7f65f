/*
 * Turns the remembered hit point into its bare id text.
 */
#include "products/nox/tempo/DeleteHitPoint.h"

namespace nox::actions
{
juce::String DeleteHitPoint::buildDataString() const
{
    return hitPoint ? juce::String (hitPoint->getId()) : juce::String();
}
} // namespace nox::actions
