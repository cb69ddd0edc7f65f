/*
 * Arranges and paints the window in which an accidental group is built. The preview and the
 * toolbar are both built on the shared state, so they work on the same tree without calling each
 * other here. A press of "Apply" only runs onApply, which leaves the sending to the window's
 * owner.
 */
#include "products/izt/IztGadget.h"

#include <EmbeddedResources.h>

namespace izt
{
// The base class reads the parameter before it is moved from. The state member is declared ahead
// of the preview and the toolbar, so it is ready when they are built on it; reordering those
// members would break this.
IztGadget::IztGadget (State stateToShare)
    : Gadget2 (GadgetState (stateToShare.getTree())), state (std::move (stateToShare)), preview (state), toolbar (state)
{
    setBodyWidth (300);
    setBodyHeight (480);
    setHeadVisible (true);
    setGradient (juce::Colour (Constants::kMainColor), juce::Colour (Constants::kMainColorDark));
    setOverlayColor (juce::Colour (Constants::kOverlayColor));

    applyButton.text = "Apply";
    applyButton.onClick = [this] {
        if (onApply != nullptr)
            onApply();
    };

    addAndMakeVisible (preview);
    addAndMakeVisible (toolbar);
    addAndMakeVisible (applyButton);

    logo = juce::ImageCache::getFromMemory (embedded::resources::izt_logo_png, (int) embedded::resources::izt_logo_pngSize);
    // Places the children once the logo and all settings are in, so they have bounds when the
    // constructor returns.
    afterResized();
}

void IztGadget::afterResized()
{
    const auto client = getBodyClientArea();
    const auto x = client.getX(), y = client.getY(), w = client.getWidth();

    // Centred in the client area: if that starts at x = 0 and is 300 wide, the left edge is (300 -
    // 160) / 2 = 70.
    preview.setBounds ((int) (x + (w - (float) previewWidth) * 0.5f), (int) (y + (float) previewTop), previewWidth, previewHeight);

    // The toolbar, the gap and the button are centred as one block of 88 + 12 + 70 = 170 pixels.
    // In a client area 300 wide they start at 65, and the button at 165.
    const auto left = (int) (x + (w - (float) (toolbarWidth + toolbarButtonGap + buttonWidth)) * 0.5f);
    const auto top = (int) (y + (float) toolbarTop);
    toolbar.setBounds (left, top, toolbarWidth, toolbarHeight);
    applyButton.setBounds (left + toolbarWidth + toolbarButtonGap, top, buttonWidth, buttonHeight);
}

void IztGadget::paintOverlays (juce::Graphics& g)
{
    const auto client = getBodyClientArea();
    g.setColour (getOverlayColor());
    paintOverlayTitle (g, "Istrelle");
    // Measured up from the client area's bottom edge, so the logo moves with the body height.
    g.drawImageAt (logo, (int) (client.getX() + 10.0f), (int) (client.getY() + client.getHeight() - 80.0f));
}
} // namespace izt
