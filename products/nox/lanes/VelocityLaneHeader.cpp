/*
 * Fills the whole component with one opaque colour.
 */
#include "products/nox/lanes/VelocityLaneHeader.h"

namespace nox
{
void VelocityLaneHeader::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}
} // namespace nox
