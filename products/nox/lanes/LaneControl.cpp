/*
 * Fills the component with red at 40 percent opacity.
 */
#include "products/nox/lanes/LaneControl.h"

namespace nox
{
void LaneControl::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffff0000).withAlpha (0.4f));
}
} // namespace nox
