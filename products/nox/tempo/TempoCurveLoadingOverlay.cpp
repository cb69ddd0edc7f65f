/*
 * Paints a translucent sheet with a centred loading text over its whole area and catches the mouse
 * there.
 */
#include "products/nox/tempo/TempoCurveLoadingOverlay.h"

#include "engine/gfx/FontTable.h"

namespace nox
{
TempoCurveLoadingOverlay::TempoCurveLoadingOverlay()
{
    setInterceptsMouseClicks (true, true);
    // The fill's alpha is 0x78, 120 of 255, so whatever lies beneath must still be painted.
    setOpaque (false);
}

void TempoCurveLoadingOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (fillArgb));
    g.setColour (juce::Colours::white.withAlpha (0.95f));
    gfx::setFont (g, gfx::fontStyle (22));
    g.drawText ("Loading tempo...", getLocalBounds(), juce::Justification::centred, true);
}
} // namespace nox
