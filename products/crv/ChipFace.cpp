/*
 * Paints the layers of a chip from back to front: fill, preview, outline. The outline comes last
 * so that it covers the preview's edges.
 */
#include "products/crv/ChipFace.h"

namespace crv
{
void paintChipFace (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill, juce::Colour border,
                    const IChipContainerWidget& container)
{
    g.setColour (fill);
    g.fillRoundedRectangle (area, 2.0f);
    // Without a preview the plain fill shows; with one, a pixel of fill is left around it.
    if (container.hasClipPreviewImage())
        g.drawImage (container.getClipPreviewImage(), { area.getX() + 1.0f, area.getY() + 1.0f,
                                                        std::max (area.getWidth() - 2.0f, 0.0f),
                                                        std::max (area.getHeight() - 2.0f, 0.0f) });
    g.setColour (border);
    g.drawRoundedRectangle (area, 2.0f, 1.5f);
}
} // namespace crv
