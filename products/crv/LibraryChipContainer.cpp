/*
 * Keeps a clip with its transfer mode and paints it from a cached preview image. A new clip or a
 * resize renders the image again, while painting merely draws it, scaled into the box less a
 * one-pixel edge.
 */
#include "products/crv/LibraryChipContainer.h"

#include "products/crv/Constants.h"
#include "products/crv/CrvMidiClipPreviewRenderer.h"
#include "products/crv/JsonObject.h"

namespace crv
{
juce::Colour LibraryChipContainer::getFill() const
{
    return mode == TransferMode::Export ? Constants::kExportChipFill : Constants::kImportChipFill;
}

void LibraryChipContainer::setContent (const juce::var& newClip, TransferMode newMode)
{
    clip = newClip;
    mode = newMode;
    // Needs the clip and mode already stored, as it reads both.
    rebuildPreview();
    repaint();
}

void LibraryChipContainer::clearContent()
{
    clip = juce::var();
    mode = TransferMode::Export;
    preview = juce::Image();
    previewValid = false;
    repaint();
}

void LibraryChipContainer::rebuildPreview()
{
    preview = juce::Image();
    previewValid = false;
    if (! isJsonObject (clip))
        return;
    // At least 1 by 1, so a clip set before the chip has a size still gets an image; resized()
    // renders it anew later.
    preview = juce::Image (juce::Image::ARGB, std::max (getWidth(), 1), std::max (getHeight(), 1), true);
    CrvMidiClipPreviewRenderer::renderToImage (clip, preview, getFill());
    previewValid = preview.isValid();
}

void LibraryChipContainer::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.fillAll (juce::Colours::black);
    if (! previewValid)
        return;
    g.setColour (getFill());
    g.fillRoundedRectangle (area, 2.0f);
    g.drawImage (preview, { 1.0f, 1.0f, std::max (area.getWidth() - 2.0f, 0.0f), std::max (area.getHeight() - 2.0f, 0.0f) });
}
} // namespace crv
