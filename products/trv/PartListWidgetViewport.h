#pragma once

#include "products/trv/PartListWidget.h"

namespace trv
{
// Scrolls the parts list up and down; the list is always as wide as the view.
class PartListWidgetViewport : public juce::Viewport
{
public:
    PartListWidgetViewport (ScoreState scoreState, IProductActionSender& sender);

    PartListWidget& getPartList() { return partList; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    PartListWidget partList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PartListWidgetViewport)
};
} // namespace trv
