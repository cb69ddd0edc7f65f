/*
 * Lays out the layout script editor above its button and hands the editor's text to the action
 * sender, which is held by reference and must outlive the window.
 */
#include "products/bwy/BwyGadget.h"

namespace bwy
{
// The base takes its handle to the tree before the state is moved on. The editor is built from the
// state member, which therefore has to stay declared ahead of it.
BwyGadget::BwyGadget (BwyState stateToShare, IBwyActionSender& actionSender)
    : Gadget2 (GadgetState (stateToShare.tree)), state (std::move (stateToShare)), sender (actionSender)
{
    setBodyWidth (bodyWidth);
    setBodyHeight (bodyHeight);
    setHeadVisible (false);
    setGradient (juce::Colour (0xfff5d362), juce::Colour (0xffff8d46));
    setOverlayColor (juce::Colour (0xff111111));

    editor.onApply = [this] { apply(); };
    applyButton.text = "Apply";
    applyButton.onClick = [this] { apply(); };
    addAndMakeVisible (editor);
    addAndMakeVisible (applyButton);
    afterResized();
}

void BwyGadget::apply()
{
    sender.applyLayoutScript (editor.getText());
}

void BwyGadget::paintOverlays (juce::Graphics& g)
{
    g.setColour (getOverlayColor());
    paintOverlayTitle (g, "BELLWYN 2");
}

void BwyGadget::afterResized()
{
    // The top 50 pixels of the client area stay free for the caption.
    const auto client = getBodyClientArea().toNearestInt();
    // The 90 is the caption's 50 plus the button's 40, so the button ends at the client area's
    // lower edge.
    editor.setBounds (client.getX(), client.getY() + 50, client.getWidth(), client.getHeight() - 90);
    applyButton.setBounds (editor.getX(), editor.getBottom(), editor.getWidth(), 40);
}
} // namespace bwy
