/*
 * Passes the typed name, or the wish to cancel, to the callbacks its owner sets. It neither checks
 * the name nor closes itself, and the window's close button takes the same way out as Cancel.
 */
#include "products/sdq/PresetManagerDialogNew.h"

#include "engine/gfx/FontTable.h"
#include "products/sdq/SdqConstants.h"

namespace sdq
{
PresetManagerDialogNew::Content::Content (PresetManagerDialogNew& owner)
{
    nameEditor.setText ("user-preset-1", false);
    createButton.text = "Create";
    // The callback is looked up at the click, because the owner can set it only after
    // construction; an unset one makes the click do nothing.
    createButton.onClick = [this, &owner] {
        if (owner.onCreate)
            owner.onCreate (nameEditor.getText());
    };
    cancelButton.text = "Cancel";
    cancelButton.onClick = [&owner] {
        if (owner.onCancel)
            owner.onCancel();
    };
    addAndMakeVisible (nameEditor);
    addAndMakeVisible (createButton);
    addAndMakeVisible (cancelButton);
}

void PresetManagerDialogNew::Content::paint (juce::Graphics& g)
{
    g.setColour (SdqConstants::kOverlayColor);
    gfx::setFont (g, gfx::fontStyle (25));
    g.drawText ("NEW PRESET", juce::Rectangle<int> (10, 20, 200, 20), juce::Justification::centredLeft, false);
}

void PresetManagerDialogNew::Content::resized()
{
    const auto inner = juce::jmax (0, getWidth() - 20);
    const auto row = getHeight() - 50;
    // At a width of 400, inner is 380 and this button spans 230 to 390, which leaves the margin of
    // 10.
    createButton.setBounds (inner - 150, row, 160, 40);
    cancelButton.setBounds (10, row, 80, 40);
    nameEditor.setBounds (10, 50, inner, 20);
}

PresetManagerDialogNew::PresetManagerDialogNew()
    : juce::DocumentWindow ("New Preset", juce::Colour (0xffd3d3d3), juce::DocumentWindow::allButtons)
{
    setUsingNativeTitleBar (true);
    setContentNonOwned (&content, false);
}

PresetManagerDialogNew::~PresetManagerDialogNew()
{
    // The content is a member and is destroyed before the base window, so the window lets go of it
    // first.
    clearContentComponent();
}

void PresetManagerDialogNew::paint (juce::Graphics& g)
{
    g.fillAll (SdqConstants::kMainColorDark);
}

void PresetManagerDialogNew::closeButtonPressed()
{
    if (onCancel)
        onCancel();
}
} // namespace sdq
