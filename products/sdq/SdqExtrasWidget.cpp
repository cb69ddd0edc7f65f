/*
 * Paints a cream panel with two caption rows and puts a single button below them, whose press goes
 * to the callback the owner has set.
 */
#include "products/sdq/SdqExtrasWidget.h"

#include "engine/gfx/FontTable.h"
#include "products/sdq/SdqConstants.h"

namespace sdq
{
SdqExtrasWidget::SdqExtrasWidget()
{
    selectButton.text = "Select Only Charts";
    selectButton.onClick = [this] {
        // The callback is looked up at the moment of the press, so it can be set after
        // construction, and a press without one does nothing.
        if (onSelect)
            onSelect();
    };
    addAndMakeVisible (selectButton);
}

void SdqExtrasWidget::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    g.setColour (SdqConstants::kColorCream);
    // One pixel on each side stays unpainted, so what lies behind shows as a thin border.
    g.fillRect (1, 1, w - 2, h - 2);
    g.setColour (SdqConstants::kColorDarkWood);
    gfx::setFont (g, gfx::fontStyle (25));
    g.drawText ("EXTRAS", juce::Rectangle<int> (10, 10, w - 20, 20), juce::Justification::centredLeft, true);
    gfx::setFont (g, gfx::fontStyle (26));
    g.drawText ("FILTER SELECTION", juce::Rectangle<int> (10, 40, w - 20, 20), juce::Justification::centredLeft, true);
}

void SdqExtrasWidget::resized()
{
    // The captions end at y = 60, which leaves a gap of 10 above the button; a width of 140 gives
    // a button 120 wide.
    selectButton.setBounds (10, 70, getWidth() - 20, 20);
}
} // namespace sdq
