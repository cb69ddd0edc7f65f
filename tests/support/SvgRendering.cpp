/*
 * Renders SVG text through an external converter and turns images by quarter turns, passing
 * pictures through temporary files.
 */
#include "support/SvgRendering.h"

namespace quill::test
{
juce::Image renderSvgWithRsvg (const juce::String& svg, int zoom)
{
    // Both files are deleted when this function returns, so the image is loaded before then.
    juce::TemporaryFile svgFile (".svg"), pngFile (".png");
    if (! svgFile.getFile().replaceWithText (svg))
        return {};

    juce::ChildProcess converter;
    if (! converter.start (juce::StringArray { "rsvg-convert", "-z", juce::String (zoom), "-b", "white", "-o",
                                               pngFile.getFile().getFullPathName(),
                                               svgFile.getFile().getFullPathName() }))
        return {};
    converter.waitForProcessToFinish (30000);
    return juce::ImageFileFormat::loadFrom (pngFile.getFile());
}

juce::Image turnBy270Degrees (const juce::Image& image)
{
    juce::Image turned (juce::Image::ARGB, image.getHeight(), image.getWidth(), true);
    // The source's right column becomes the top row: in an image 3 wide and 2 high, (2, 0) moves
    // to (0, 0) and (0, 0) to (0, 2).
    for (int y = 0; y < turned.getHeight(); ++y)
        for (int x = 0; x < turned.getWidth(); ++x)
            turned.setPixelAt (x, y, image.getPixelAt (image.getWidth() - 1 - y, x));
    return turned;
}
} // namespace quill::test
