/*
 * Places the hole diagram at the left and the insert button at the right, and passes a press of
 * that button on to the callback its owner has set.
 */
#include "products/sdq/SdqDiagBuilderContainer.h"

#include "engine/gfx/FontTable.h"
#include "products/sdq/SdqConstants.h"

namespace sdq
{
// The state member is declared before the builder, so the moved-in state is ready when the builder
// is made from it.
SdqDiagBuilderContainer::SdqDiagBuilderContainer (SdqState stateToShare) : state (std::move (stateToShare))
{
    insertButton.text = "Insert";
    insertButton.onClick = [this] {
        if (onInsert)
            onInsert();
    };
    addAndMakeVisible (builder);
    addAndMakeVisible (insertButton);
}

void SdqDiagBuilderContainer::paint (juce::Graphics& g)
{
    g.setColour (SdqConstants::kColorDarkWood.darker (0.6f));
    gfx::setFont (g, gfx::fontStyle (26));
    g.drawText ("USE SHIFT FOR HALF-HOLE", juce::Rectangle<int> (0, getHeight() - 20, getWidth(), 20),
                juce::Justification::centred, false);
}

void SdqDiagBuilderContainer::resized()
{
    const auto w = getWidth(), h = getHeight();
    // The diagram keeps its fixed size and is centred by height: a height of 215 puts its top at
    // 5. The button fills what is left of the height after 20 pixels above and below.
    builder.setBounds (20, (h - 205) / 2, 50, 205);
    insertButton.setBounds (w - buttonWidth - 20, 20, buttonWidth, h - 40);
}
} // namespace sdq
