#pragma once

#include "products/crv/IChipContainerWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace crv
{
// The green chip of the import clip, showing its preview.
class ImportChip : public juce::Component
{
public:
    explicit ImportChip (IChipContainerWidget& container);

    void paint (juce::Graphics& g) override;

private:
    IChipContainerWidget& container;
};
} // namespace crv
