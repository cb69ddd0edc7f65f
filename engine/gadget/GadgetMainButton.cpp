/*
 * Draws a round button as a back image, a gradient disc and a front image, and shifts the front
 * image to show hovering and pressing. The mouse handlers record the pointer in state and hover
 * and then repaint; paint takes the shift from state and the highlight from hover. The action runs
 * on the press, and the release just resets the look.
 */
#include "engine/gadget/GadgetMainButton.h"

#include "EmbeddedResources.h"

GadgetMainButton::GadgetMainButton()
    : back (juce::ImageCache::getFromMemory (embedded::resources::gadgetBtnBack_png,
                                             (int) embedded::resources::gadgetBtnBack_pngSize)),
      front (juce::ImageCache::getFromMemory (embedded::resources::gadgetButtonFront_png,
                                              (int) embedded::resources::gadgetButtonFront_pngSize)),
      bgGradient (juce::Colour (0xff333333), 0.0f, 0.0f, juce::Colour (0xff111111), 0.0f, 0.0f, false)
{
}

GadgetMainButton::~GadgetMainButton() = default;

void GadgetMainButton::setBgGradient (juce::ColourGradient gradient)
{
    // Shows at the next paint; no repaint is asked for here.
    bgGradient = std::move (gradient);
}

void GadgetMainButton::mouseEnter (const juce::MouseEvent&)
{
    state = hovered;
    // Kept apart from state, which a press and release overwrite: after a click the highlight
    // stays while the pointer is still over the button.
    hover = true;
    repaint();
}

void GadgetMainButton::mouseExit (const juce::MouseEvent&)
{
    state = normal;
    hover = false;
    repaint();
}

void GadgetMainButton::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
    state = pressed;
    repaint();
}

void GadgetMainButton::mouseUp (const juce::MouseEvent&)
{
    state = normal;
    repaint();
}

bool GadgetMainButton::hitTest (int x, int y)
{
    // Squared distances need no root. (120, 60) gives 3600 and is a hit; (121, 60) gives 3721 and
    // is not.
    return (x - 60) * (x - 60) + (y - 60) * (y - 60) < 3601;
}

juce::Point<float> GadgetMainButton::getFrontOffset() const
{
    switch (state)
    {
        case hovered: return { -3.5f, -3.5f };
        case pressed: return { -2.0f, -2.0f };
        case normal: break;
    }
    return { -3.0f, -3.0f };
}

void GadgetMainButton::paint (juce::Graphics& g)
{
    // Images are drawn with the current colour's opacity, so an opaque colour is set first.
    g.setColour (juce::Colours::black);
    g.drawImageAt (back, 0, 0);

    const juce::Rectangle<float> face { 6.7f, 7.5f, 106.0f, 106.0f };
    g.setGradientFill (bgGradient);
    g.fillEllipse (face);
    if (hover)
    {
        g.setColour (bgGradient.getColour (0).brighter (0.5f));
        g.fillEllipse (face);
    }

    const auto offset = getFrontOffset();
    g.drawImageTransformed (front, juce::AffineTransform::translation (offset.x, offset.y));
}
