#pragma once

#include "products/crv/IChipContainerWidget.h"

namespace crv
{
// A chip's face: the rounded face, its container's preview stretched inside it, and the
// outline.
void paintChipFace (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill, juce::Colour border,
                    const IChipContainerWidget& container);
} // namespace crv
