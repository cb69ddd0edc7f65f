/*
 * Paints the chip over its full bounds by handing its own colours and its container to
 * paintChipFace.
 */
#include "products/crv/ImportChip.h"

#include "products/crv/ChipFace.h"
#include "products/crv/Constants.h"

namespace crv
{
ImportChip::ImportChip (IChipContainerWidget& c) : container (c) {}

void ImportChip::paint (juce::Graphics& g)
{
    paintChipFace (g, getLocalBounds().toFloat(), Constants::kImportChipFill, Constants::kColorImportDraggerBorder, container);
}
} // namespace crv
