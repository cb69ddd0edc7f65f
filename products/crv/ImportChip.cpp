#include "products/crv/ImportChip.h"

#include "products/crv/Constants.h"

namespace crv
{
ImportChip::ImportChip (IChipContainerWidget& c) : container (c) {}

void ImportChip::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (Constants::kImportChipFill);
    g.fillRoundedRectangle (area, 2.0f);
    if (container.hasClipPreviewImage())
        g.drawImage (container.getClipPreviewImage(), area.reduced (1.0f).withSize (std::max (area.getWidth() - 2.0f, 0.0f),
                                                                                      std::max (area.getHeight() - 2.0f, 0.0f)));
    g.setColour (Constants::kColorImportDraggerBorder);
    g.drawRoundedRectangle (area, 2.0f, 1.5f);
}
} // namespace crv
