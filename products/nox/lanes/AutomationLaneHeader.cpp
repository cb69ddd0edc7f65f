/*
 * Fills the panel with violet at 35 percent opacity.
 */
#include "products/nox/lanes/AutomationLaneHeader.h"

namespace nox
{
void AutomationLaneHeader::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::violet.withAlpha (0.35f));
}
} // namespace nox
