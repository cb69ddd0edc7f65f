#include "products/nox/editor/UndoRedoButton.h"

#include "engine/gfx/Shapes.h"

namespace nox
{
UndoRedoButton::UndoRedoButton (INoxara& n, const void* svgData, size_t svgSize)
    : icon (juce::Drawable::createFromImageData (svgData, svgSize)),
      noxara (n)
{
}

UndoRedoButton::~UndoRedoButton() = default;

void UndoRedoButton::setState (int newState)
{
    state = newState;
    repaint();
}

void UndoRedoButton::mouseEnter (const juce::MouseEvent&)
{
    setState (hovered);
}

void UndoRedoButton::mouseExit (const juce::MouseEvent&)
{
    setState (normal);
}

void UndoRedoButton::mouseUp (const juce::MouseEvent&)
{
    setState (hovered);
}

void UndoRedoButton::paint (juce::Graphics& g)
{
    const juce::uint32 fills[] { 0xffcccccc, 0xffdddddd, 0xff999999 };
    g.fillAll (juce::Colour (fills[juce::jlimit (0, 2, state)]));
    g.setColour (juce::Colour (0x99ffffff));
    g.fillRect (0, 1, getWidth(), 1);
    g.setColour (juce::Colour (0xff666666));
    gfx::drawRoundedRect (g, getLocalBounds().toFloat(), 2.0f, 1.0f, true, true, false, false);

    // The icon's 20 x 20 box starts at (3, 6) and overhangs the button: the arrows are drawn in
    // the part of the box the button shows.
    if (icon != nullptr)
        icon->draw (g, 1.0f, juce::AffineTransform::translation (3.0f, 6.0f));
}
} // namespace nox
