/*
 * Draws the logo and passes clicks on the main button to the tool.
 */
#include "products/otq/OtqGadgetBody.h"

#include <EmbeddedResources.h>

namespace otq
{
OtqGadgetBody::OtqGadgetBody (IGadget& window, IOstrolin& t)
    : GadgetBody (window),
      logo (juce::ImageCache::getFromMemory (embedded::resources::otqLogo_png, (int) embedded::resources::otqLogo_pngSize)),
      tool (t)
{
    mainButton.setBgGradient (window.getGradient());
    // The tool is held by reference and must outlive this body.
    mainButton.onClick = [this] { tool.fetchAndWrite(); };
    addAndMakeVisible (mainButton);
}

void OtqGadgetBody::paintOverlays (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff000000));
    // The area has the logo's own pixel size, so the image is drawn unscaled with its top left
    // corner at (13, 19).
    const auto area = juce::Rectangle<float> (13.0f, 19.0f, (float) logo.getWidth(), (float) logo.getHeight());
    g.drawImage (logo, area, juce::RectanglePlacement (juce::RectanglePlacement::doNotResize));
}

void OtqGadgetBody::resized()
{
    mainButton.setBounds (40, 58, 200, 206);
}
} // namespace otq
