/*
 * Shows one accidental on a rounded tile and turns a mouse drag into a JUCE drag that carries only
 * the accidental's name as text, which SignatureView turns back into a type on hover and drop.
 */
#include "products/wdk/AccidentalChip.h"

namespace wdk
{
AccidentalChip::AccidentalChip (juce::DragAndDropContainer& dragContainer) : container (dragContainer) {}

void AccidentalChip::setAccidentalType (Accidental::Type newType)
{
    type = newType;
    repaint();
}

void AccidentalChip::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (bounds, 3.0f);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (bounds.getX() + 0.5f, bounds.getY() + 0.5f, bounds.getWidth() - 1.0f, bounds.getHeight() - 1.0f,
                            3.0f, 1.0f);

    // Half the tile's height goes to the glyph: a 50 px chip gets a 25 px picture.
    const auto image = Accidental (type).getImageWithHeight ((float) getHeight() / 2.0f);
    if (image.isNull())
        return;
    g.drawImageAt (image, (getWidth() - image.getWidth()) / 2, (getHeight() - image.getHeight()) / 2);
}

void AccidentalChip::mouseDrag (const juce::MouseEvent& e)
{
    // Mouse drag events keep coming once the drag runs, so the second test prevents starting it
    // again.
    if (e.getDistanceFromDragStart() < dragThreshold || container.isDragAndDropActive())
        return;

    // The offset runs from the mouse to the picture's top left: a 50 by 50 chip gives (-25, -25).
    const juce::Point<int> heldAtCentre { -getWidth() / 2, -getHeight() / 2 };
    container.startDragging (Accidental::typeToString (type), this,
                             juce::ScaledImage (createComponentSnapshot (getLocalBounds(), true, 1.0f), 1.0), false,
                             &heldAtCentre);
}
} // namespace wdk
