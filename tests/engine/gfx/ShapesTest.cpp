/*
 * Draws rounded rectangles, image fills and triangles into small images and reads pixels back to
 * see where the ink landed. A test paints through a lambda given to paintToImage, then compares
 * colour or alpha at points on both sides of an edge. Pixels count from 0, so an area that starts
 * at 10 with size 20 covers 10 to 29, and 9 and 30 are the first pixels beyond it.
 */
#include "engine/gfx/Shapes.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace
{
namespace shapes_test
{
namespace
{
using quill::test::argbAt;
using quill::test::paintToImage;

constexpr juce::uint32 red = 0xffff0000;
constexpr juce::uint32 clear = 0x00000000;

// Full alpha only: a pixel partly covered by a smoothed edge counts neither as opaque nor as
// empty.
bool opaque (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getAlpha() == 255; }
bool empty (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getAlpha() == 0; }

TEST (ShapesTest, EachCornerFlagRoundsOnlyItsCorner)
{
    struct Case
    {
        bool tl, tr, bl, br;
    };
    // Corner pixels of the area (10, 10, 20, 20): top-left, top-right, bottom-left, bottom-right.
    const juce::Point<int> corners[] { { 10, 10 }, { 29, 10 }, { 10, 29 }, { 29, 29 } };
    const Case cases[] { { false, false, false, false }, { true, false, false, false }, { false, true, false, false },
                         { false, false, true, false },  { false, false, false, true }, { true, true, true, true } };

    for (const auto& c : cases)
    {
        // Same order as corners, so index i pairs a flag with the pixel it should affect.
        const bool flags[] { c.tl, c.tr, c.bl, c.br };
        const auto image = paintToImage (40, 40, [&] (juce::Graphics& g) {
            g.setColour (juce::Colour (red));
            gfx::fillRoundedRect (g, { 10, 10, 20, 20 }, 8, c.tl, c.tr, c.bl, c.br);
        });
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE ("corner " + std::to_string (i) + " rounded " + std::to_string (flags[i]));
            // A rounded corner leaves its outermost pixel without ink and a square one fills it,
            // so emptiness must equal the flag.
            EXPECT_EQ (empty (image, corners[i].x, corners[i].y), flags[i]);
            if (! flags[i])
            {
                EXPECT_EQ (argbAt (image, corners[i].x, corners[i].y), red);
            }
        }
        // Whatever the flags, the centre is filled and the pixels just left and right of the area
        // stay empty.
        EXPECT_EQ (argbAt (image, 20, 20), red);
        EXPECT_TRUE (empty (image, 9, 20));
        EXPECT_TRUE (empty (image, 30, 20));
    }
}

TEST (ShapesTest, OutlineLiesOnThePixelsJustInsideTheArea)
{
    const auto image = paintToImage (40, 40, [] (juce::Graphics& g) {
        g.setColour (juce::Colour (red));
        // All corner flags are off, so the line must also cover the corner pixels (10, 10) and
        // (29, 29).
        gfx::drawRoundedRect (g, { 10, 10, 20, 20 }, 4, 1, false, false, false, false);
    });
    for (const auto& [x, y] : { std::pair { 10, 20 }, { 29, 20 }, { 20, 10 }, { 20, 29 }, { 10, 10 }, { 29, 29 } })
        EXPECT_TRUE (opaque (image, x, y)) << x << "," << y;
    // Pixels 9 and 30 lie outside the area, 11 and 28 just within the line. Together with the list
    // above they pin the line to a width of one pixel.
    for (const auto& [x, y] : { std::pair { 9, 20 }, { 11, 20 }, { 30, 20 }, { 28, 20 }, { 20, 9 }, { 20, 30 } })
        EXPECT_TRUE (empty (image, x, y)) << x << "," << y;
}

TEST (ShapesTest, OutlineOfAnAreaBelowOnePixelStaysInPlace)
{
    const auto image = paintToImage (20, 20, [] (juce::Graphics& g) {
        g.setColour (juce::Colour (red));
        gfx::drawRoundedRect (g, { 10, 10, 0.5f, 0.25f }, 4, 1, true, true, true, true);
    });
    // Nothing may spread out as from a negative size: ink only next to (10.5, 10.5).
    const auto outside = quill::test::countPixels (image, image.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 0; })
                         - quill::test::countPixels (image, { 9, 9, 3, 3 }, [] (juce::Colour c) { return c.getAlpha() > 0; });
    // Ink in the whole image minus ink in the block from (9, 9) to (11, 11) leaves only what
    // strayed.
    EXPECT_EQ (outside, 0);
}

// An image whose 20 x 20 centre is red inside a blue border of 10 pixels.
juce::Image makeTarget()
{
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::blue);
    g.setColour (juce::Colour (red));
    g.fillRect (10, 10, 20, 20);
    return image;
}

TEST (ShapesTest, ImageLargerThanTheAreaShowsItsCentreCutToTheShape)
{
    auto picture = makeTarget();
    const auto image = paintToImage (30, 30, [&] (juce::Graphics& g) {
        g.setColour (juce::Colours::green);
        // The image is 20 pixels larger than the area each way, so 10 are cut off on each side:
        // its red centre fills the area exactly and no blue shows.
        gfx::fillRoundedRectWithImage (g, { 5, 5, 20, 20 }, picture, 6, false, false, true, true);
        g.fillRect (0, 0, 2, 2); // the context's colour and clip are as before
    });
    EXPECT_EQ (argbAt (image, 0, 0), juce::Colours::green.getARGB());
    EXPECT_EQ (argbAt (image, 5, 5), red);   // square top corner: the image's centre starts here
    EXPECT_EQ (argbAt (image, 24, 5), red);
    EXPECT_EQ (argbAt (image, 15, 15), red);
    EXPECT_EQ (argbAt (image, 5, 24), clear); // rounded bottom corners cut the image
    EXPECT_EQ (argbAt (image, 24, 24), clear);
    EXPECT_EQ (argbAt (image, 4, 15), clear);
}

TEST (ShapesTest, ImageSmallerThanTheAreaShowsTheFillAroundIt)
{
    // 10 pixels centred in 30 leave 10 on each side, so the picture covers 10 to 19 and the fill
    // shows at 9 and 20.
    juce::Image picture (juce::Image::ARGB, 10, 10, true);
    picture.clear (picture.getBounds(), juce::Colour (red));
    const auto image = paintToImage (30, 30, [&] (juce::Graphics& g) {
        g.setColour (juce::Colours::green);
        gfx::fillRoundedRectWithImage (g, { 0, 0, 30, 30 }, picture, 4, true, true, true, true);
    });
    EXPECT_EQ (argbAt (image, 15, 15), red);
    EXPECT_EQ (argbAt (image, 10, 10), red);
    EXPECT_EQ (argbAt (image, 9, 15), juce::Colours::green.getARGB());
    EXPECT_EQ (argbAt (image, 20, 15), juce::Colours::green.getARGB());
}

TEST (ShapesTest, TrianglesPointTheirWayAndLeaveTheirColourSet)
{
    using Fill = void (*) (juce::Graphics&, float, float, float, float, juce::Colour);
    struct Case
    {
        const char* name;
        Fill fill;
        // A triangle is widest opposite its tip: the right-pointing one has its base on the left,
        // so (3, 10) is covered and (17, 2), above the narrow tip, is not.
        juce::Point<int> inside, outside;
    };
    // Box (0, 0, 20, 20): a point near the tip side is inside, one near the other side's corner is not.
    const Case cases[] { { "right", gfx::fillTriangleRight, { 3, 10 }, { 17, 2 } },
                         { "left", gfx::fillTriangleLeft, { 17, 10 }, { 2, 2 } },
                         { "up", gfx::fillTriangleUp, { 10, 17 }, { 2, 2 } },
                         { "down", gfx::fillTriangleDown, { 10, 2 }, { 2, 17 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto colour = juce::Colour (0xff123456);
        const auto image = paintToImage (24, 20, [&] (juce::Graphics& g) {
            // Set to a different colour first, so that the small square painted last proves the
            // triangle's colour has replaced it.
            g.setColour (juce::Colours::white);
            c.fill (g, 0, 0, 20, 20, colour);
            g.fillRect (20, 0, 4, 4); // painted with whatever colour the triangle left set
        });
        EXPECT_EQ (argbAt (image, 21, 1), colour.getARGB());
        EXPECT_EQ (argbAt (image, c.inside.x, c.inside.y), colour.getARGB());
        EXPECT_EQ (argbAt (image, c.outside.x, c.outside.y), clear);
    }
}
} // namespace
} // namespace shapes_test
} // namespace
