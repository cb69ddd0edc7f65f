/*
 * Draws a button that toggles a resizable window's full-screen state. Mouse entry and exit keep a
 * hover flag, clicks change the window, and each of these asks for a repaint, in which the picture
 * is chosen from the flag and the window's current state.
 */
#include "products/nox/editor/MaximizeButton.h"

#include "engine/gfx/Shapes.h"

#include <EmbeddedResources.h>

namespace nox
{
MaximizeButton::MaximizeButton (juce::ResizableWindow& w)
    : window (w),
      maximizeImage (juce::ImageCache::getFromMemory (embedded::resources::maximize_png,
                                                      (int) embedded::resources::maximize_pngSize)),
      maximizeHoverImage (juce::ImageCache::getFromMemory (embedded::resources::maximize_hover_png,
                                                           (int) embedded::resources::maximize_hover_pngSize)),
      minimizeImage (juce::ImageCache::getFromMemory (embedded::resources::minimize_png,
                                                      (int) embedded::resources::minimize_pngSize))
{
}

void MaximizeButton::mouseEnter (const juce::MouseEvent& e)
{
    hovered = true;
    juce::TextButton::mouseEnter (e);
    repaint();
}

void MaximizeButton::mouseExit (const juce::MouseEvent& e)
{
    hovered = false;
    juce::TextButton::mouseExit (e);
    repaint();
}

void MaximizeButton::clicked()
{
    window.setFullScreen (! window.isFullScreen());
    repaint();
}

// JUCE's highlighted and down arguments are ignored: the look follows the hover flag and the
// window state, so holding the button down changes nothing.
void MaximizeButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto base = juce::Colour (baseColour);
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (hovered ? base.brighter (0.2f) : base);
    g.fillRoundedRectangle (bounds, 2.0f);
    g.setColour (juce::Colour (0x66000000));
    gfx::drawRoundedRect (g, bounds, 4.0f, 1.0f, true, true, false, false);

    const auto& image = window.isFullScreen() ? minimizeImage : hovered ? maximizeHoverImage : maximizeImage;
    // Centres the picture: a 16 pixel image in a 24 pixel button starts at 4.
    g.drawImageAt (image, (getWidth() - image.getWidth()) / 2, (getHeight() - image.getHeight()) / 2);
}
} // namespace nox
