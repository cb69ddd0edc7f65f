/*
 * Renders drawing code into images, counts pixels in them, and captures the X display for checks
 * on real windows. The capture functions build on each other: settling is a readiness test given
 * to the polling capture, which repeats the plain one and pumps messages between attempts. An
 * invalid image stands for a capture that failed, and it ends the polling at once.
 */
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <algorithm>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef Bool
#undef None
#undef Status

namespace quill::test
{
juce::Image paintToImage (int width, int height, const std::function<void (juce::Graphics&)>& paint,
                          juce::Colour background)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (background);
    // Sets a known colour for paint functions that draw without choosing one, since the background
    // fill has just used its own.
    g.setColour (juce::Colours::black);
    paint (g);
    return image;
}

juce::Image paintComponent (juce::Component& component, juce::Colour background)
{
    return paintToImage (component.getWidth(), component.getHeight(),
                         [&component] (juce::Graphics& g) { component.paintEntireComponent (g, true); },
                         background);
}

juce::uint32 argbAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

int countPixels (const juce::Image& image, juce::Rectangle<int> area,
                 const std::function<bool (juce::Colour)>& predicate)
{
    int count = 0;
    // Clipping to the image lets a caller pass an area that sticks out; the part outside counts as
    // nothing.
    const auto clipped = area.getIntersection (image.getBounds());
    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
            if (predicate (image.getPixelAt (x, y)))
                ++count;
    return count;
}

int countPixelsUnlike (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    return countPixels (image, area, [colour] (juce::Colour c) {
        // One channel is enough, alpha included: a difference of 40 still passes as alike, 41 does
        // not.
        return std::abs ((int) c.getRed() - (int) colour.getRed()) > 40
               || std::abs ((int) c.getGreen() - (int) colour.getGreen()) > 40
               || std::abs ((int) c.getBlue() - (int) colour.getBlue()) > 40
               || std::abs ((int) c.getAlpha() - (int) colour.getAlpha()) > 40;
    });
}

int countDifferingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += argbAt (a, x, y) != argbAt (b, x, y) ? 1 : 0;
    return count;
}

int countClippedPixelsUnlikeWhole (const juce::Image& clipped, const juce::Image& whole, juce::Rectangle<int> clip,
                                   int edgeLevels)
{
    int differing = 0;
    const auto area = clip.getIntersection (whole.getBounds()).getIntersection (clipped.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = clipped.getPixelAt (x, y), q = whole.getPixelAt (x, y);
            const auto off = std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                         std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
            // Only the clip's left and right columns get the tolerance; the top and bottom rows
            // must match exactly except at their ends.
            const auto alongCut = x == clip.getX() || x == clip.getRight() - 1;
            // With edgeLevels 3, a difference of 3 in a cut column passes and 4 counts, while a
            // difference of 1 elsewhere already counts.
            differing += off > edgeLevels || (off > 0 && ! alongCut) ? 1 : 0;
        }
    return differing;
}

juce::Image captureScreen (juce::Rectangle<int> area)
{
    // A null name makes Xlib use the DISPLAY environment variable. The connection is opened for
    // this capture alone and closed before returning.
    auto* display = ::XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};

    ::XSync (display, 0);
    juce::Image result;
    // The area has to lie within the root window, because XGetImage raises an X error for a
    // rectangle that reaches outside it.
    if (auto* shot = ::XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                  (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap))
    {
        result = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto pixel = XGetPixel (shot, x, y);
                // Reads the pixel as 8 bits per channel with red highest: 0x336699 gives red 0x33,
                // green 0x66 and blue 0x99.
                result.setPixelAt (x, y, juce::Colour ((juce::uint8) ((pixel >> 16) & 0xff), (juce::uint8) ((pixel >> 8) & 0xff),
                                                       (juce::uint8) (pixel & 0xff)));
            }
        XDestroyImage (shot);
    }
    ::XCloseDisplay (display);
    return result;
}

juce::Image captureScreenWhen (juce::Rectangle<int> area, const std::function<bool (const juce::Image&)>& ready, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    for (;;)
    {
        auto shot = captureScreen (area);
        // The order matters: ready is never called with an invalid image. The deadline is checked
        // after a capture, so even a timeout of 0 takes one picture.
        if (! shot.isValid() || ready (shot) || juce::Time::getMillisecondCounter() >= deadline)
            return shot;
        // Pumping messages instead of sleeping lets this process's own windows handle their paint
        // events before the next attempt.
        pumpMessagesFor (100);
    }
}

juce::Image captureSettledScreen (juce::Rectangle<int> area, int timeoutMs)
{
    juce::Image previous;
    int unchanged = 0;
    return captureScreenWhen (area, [&] (const juce::Image& shot) {
        // The first capture has no predecessor and leaves the count at 0; two equal successors
        // raise it to 2, which makes three identical pictures. A single changed pixel starts the
        // count again.
        unchanged = previous.isValid() && countDifferingPixels (previous, shot) == 0 ? unchanged + 1 : 0;
        previous = shot.createCopy();
        return unchanged >= 2;
    }, timeoutMs);
}

juce::MouseEvent makeMouseEvent (juce::Component& component, juce::Point<float> position, juce::ModifierKeys modifiers)
{
    const auto now = juce::Time::getCurrentTime();
    // The event describes a press that has not moved: the current and the mouse-down position and
    // time are the same, with one click and no drag.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, 1, false);
}

juce::File saveArtifact (const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory()
                            .getChildFile ("artifacts");
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    // A juce::FileOutputStream on an existing file writes at its end, so an older picture is
    // removed first.
    file.deleteFile();
    // An empty picture (a window not drawn yet) has nothing to save; libpng would abort on it.
    if (image.isNull())
        return file;
    juce::FileOutputStream out (file);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, out);
    // The file is returned even when it could not be opened, so the result alone does not prove
    // that a picture was written.
    return file;
}
} // namespace quill::test
