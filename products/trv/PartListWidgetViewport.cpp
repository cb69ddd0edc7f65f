/*
 * Scrolls the part list vertically, keeping it as wide as the viewport.
 */
#include "products/trv/PartListWidgetViewport.h"

namespace trv
{
PartListWidgetViewport::PartListWidgetViewport (ScoreState scoreState, IProductActionSender& sender)
    : partList (std::move (scoreState), sender)
{
    setScrollBarsShown (true, false);
    // False leaves ownership here: partList is a member, so the viewport must not delete it.
    setViewedComponent (&partList, false);
}

void PartListWidgetViewport::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
}

void PartListWidgetViewport::resized()
{
    juce::Viewport::resized();
    partList.setSize (getWidth(), PartListWidget::rowHeight * partList.getNumRows());
}
} // namespace trv
