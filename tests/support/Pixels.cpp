#include "support/Pixels.h"

namespace quill::test
{
juce::Image paintToImage (int width, int height, const std::function<void (juce::Graphics&)>& paint,
                          juce::Colour background)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (background);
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
        return std::abs ((int) c.getRed() - (int) colour.getRed()) > 40
               || std::abs ((int) c.getGreen() - (int) colour.getGreen()) > 40
               || std::abs ((int) c.getBlue() - (int) colour.getBlue()) > 40
               || std::abs ((int) c.getAlpha() - (int) colour.getAlpha()) > 40;
    });
}

juce::File saveArtifact (const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory()
                            .getChildFile ("artifacts");
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}
} // namespace quill::test
