/*
 * Keeps two flags, hover and pressed, that the mouse handlers set and paint turns into a look; a
 * release clears pressed before onClick runs, because the button may not exist afterwards.
 */
#include "engine/gadget/GadgetCloseButton.h"

#include "engine/gfx/Shapes.h"

#include "EmbeddedResources.h"

// The image cache lets the buttons share one decoded picture.
GadgetCloseButton::GadgetCloseButton (IGadget& g)
    : image (juce::ImageCache::getFromMemory (embedded::resources::close_png, (int) embedded::resources::close_pngSize)),
      gadget (g)
{
}

GadgetCloseButton::~GadgetCloseButton() = default;

void GadgetCloseButton::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void GadgetCloseButton::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void GadgetCloseButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void GadgetCloseButton::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
    if (onClick)
        onClick();
}

void GadgetCloseButton::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    // A press wins over hovering, so the hover colour goes away while the mouse is held.
    g.setColour (hover && ! pressed ? gadget.getColour() : gadget.getGradientEndColour());
    gfx::fillRoundedRect (g, bounds, 5.0f, true, true, false, false);
    g.setColour (gadget::kOutlineColor);
    gfx::drawRoundedRect (g, bounds, 5.0f, 1.0f, true, true, false, false);

    g.setColour (juce::Colours::white);
    // At 5 the 10-pixel cross is centred in a 20-pixel button; pressed, it shifts one pixel right
    // and down.
    const auto offset = pressed ? 6 : 5;
    g.drawImageWithin (image, offset, offset, 10, 10,
                       juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize);
}
