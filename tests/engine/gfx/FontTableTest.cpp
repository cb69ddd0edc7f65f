/*
 * Compares the numbered font styles with a table of expected family, style name and point size,
 * then draws text to confirm that the fonts produce real glyphs. Family names go through the
 * platform's family map, so the expectations hold where a substitute is used. The display face is
 * handled apart: it comes from embedded data and is recognised by its typeface pointer.
 */
#include "engine/gfx/Fonts.h"
#include "engine/gfx/FontTable.h"
#include "engine/platform/FontFamilyMap.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace
{
namespace font_table_test
{
namespace
{
using quill::test::countPixels;
using quill::test::paintToImage;

// For rows without a family the style name is not compared, so it is left empty there.
struct Row
{
    int style;
    const char* family; // null: the embedded display face
    const char* styleName;
    float points;
};

// The application's style table, plus numbers outside it.
const Row rows[] {
    { 0, "Tahoma", "Regular", 12 },          { 1, "Tahoma", "Regular", 10 },
    { 2, "Tahoma", "Regular", 9 },           { 3, "Tahoma", "Bold", 12 },
    { 4, "Tahoma", "Bold", 14 },             { 5, nullptr, "", 32 },
    { 6, nullptr, "", 28 },                  { 7, "Helvetica Neue", "Bold", 14 },
    { 8, "Helvetica Neue", "Regular", 12 },  { 9, "Helvetica Neue", "Bold", 14 },
    { 10, "Helvetica Neue", "Regular", 13 }, { 11, "Helvetica Neue", "Bold", 12 },
    { 12, "Helvetica Neue", "Regular", 12 }, { 13, "Helvetica Neue", "Regular", 13 },
    { 14, "Helvetica Neue", "Bold", 12 },    { 15, "Helvetica Neue", "Bold", 12 },
    { 16, "Helvetica Neue", "Bold", 18 },    { 17, "Helvetica Neue", "Bold", 18 },
    { 18, "Helvetica Neue", "Bold", 7 },     { 19, "Helvetica Neue", "Bold", 33 },
    { 20, "Helvetica Neue", "Bold", 25 },    { 21, "Helvetica Neue", "Normal", 16 },
    { 22, "Helvetica Neue", "Bold", 16 },    { 23, "Consolas", "Regular", 13 },
    { 24, "Helvetica Neue", "Regular", 12 }, { 25, "Helvetica Neue", "Bold", 13 },
    { 26, "Helvetica Neue", "Bold", 10 },    { 27, "Helvetica Neue", "Regular", 12 },
    { -1, "Helvetica Neue", "Regular", 12 }, { 1000, "Helvetica Neue", "Regular", 12 },
};

TEST (FontTableTest, EveryStyleHasItsFamilyStyleAndPointHeight)
{
    for (const auto& row : rows)
    {
        SCOPED_TRACE ("style " + std::to_string (row.style));
        // The number is cast without a range check, so -1 and 1000 reach the lookup as they are
        // and must give Helvetica Neue Regular 12, the same as style 8.
        const auto font = gfx::getFont (gfx::fontStyle (row.style));

        if (row.family == nullptr)
            EXPECT_EQ (font.getTypefacePtr(), Fonts::getRoundsBlack().getTypefacePtr());
        else
        {
            // The expected name takes the same mapping as the font, so the test does not depend on
            // which families are installed.
            EXPECT_EQ (font.getTypefaceName(), platform::FontFamilyMap::resolve (row.family));
            // Compared literally: style 21 has to say Normal where other rows say Regular.
            EXPECT_EQ (font.getTypefaceStyle(), juce::String (row.styleName));
        }
        EXPECT_NEAR (font.getHeightInPoints(), row.points, 0.01f);
    }
}

TEST (FontTableTest, EqualRowsGiveEqualFonts)
{
    // Each group lists styles with identical rows, such as 7 and 9, both Helvetica Neue Bold 14.
    // Every member is compared with the first of its group.
    const std::vector<std::vector<int>> groups { { 7, 9 }, { 8, 12, 24 }, { 10, 13 }, { 11, 14, 15 }, { 16, 17 } };
    for (const auto& group : groups)
        for (auto style : group)
            EXPECT_TRUE (gfx::getFont (gfx::fontStyle (style)) == gfx::getFont (gfx::fontStyle (group.front())))
                << "style " << style;
}

// A font on a family that is not installed draws nothing at all on this platform, so every
// style must reach real glyphs, and the bold styles must look bold.
TEST (FontTableTest, EveryStyleDrawsVisibleGlyphs)
{
    for (int style = 0; style <= 27; ++style)
    {
        SCOPED_TRACE ("style " + std::to_string (style));
        const auto font = gfx::getFont (gfx::fontStyle (style));
        const auto image = paintToImage (200, 60, [&] (juce::Graphics& g) {
            g.setFont (font);
            g.drawText ("Agx", 0, 0, 200, 60, juce::Justification::centred, false);
        });
        // Ten clearly opaque pixels are far fewer than three letters need even at 7 points, so
        // this fails only when practically nothing is drawn.
        EXPECT_GT (countPixels (image, image.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 128; }), 10);
    }

    // Counts the mostly opaque pixels of a fixed text as a measure of weight.
    const auto inkOf = [] (int style) {
        const auto image = paintToImage (300, 40, [style] (juce::Graphics& g) {
            gfx::setFont (g, gfx::fontStyle (style));
            g.drawText ("Heavy ink", 0, 0, 300, 40, juce::Justification::centredLeft, false);
        });
        return countPixels (image, image.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 128; });
    };
    // Both pairs share family and size, 12 points, so extra ink can only come from the weight.
    // Bold must exceed Regular by a tenth: for 200 pixels, 200 * 11 / 10 = 220 has to be passed.
    // Multiplying first keeps the integer division from losing the tenth.
    EXPECT_GT (inkOf (3), inkOf (0) * 11 / 10) << "Tahoma Bold against Regular";
    EXPECT_GT (inkOf (11), inkOf (8) * 11 / 10) << "Helvetica Neue Bold against Regular";
}

TEST (FontTableTest, ConsolasStandInIsMonospaced)
{
    const auto font = gfx::getFont (gfx::FontStyle::style23);
    // The narrowest and widest letters take equal room only in a fixed-width face; a proportional
    // substitute would fail here.
    EXPECT_FLOAT_EQ (font.getStringWidthFloat ("iiii"), font.getStringWidthFloat ("WWWW"));
}

TEST (FontTableTest, DisplayFaceIsTheEmbeddedOneMadeOnce)
{
    const auto first = Fonts::getRoundsBlack();
    const auto second = Fonts::getRoundsBlack();
    ASSERT_NE (first.getTypefacePtr(), nullptr);
    // The same pointer from two calls shows that the typeface is shared and not loaded again for
    // each font.
    EXPECT_EQ (first.getTypefacePtr(), second.getTypefacePtr());
    // Not a system face under another name: the embedded data has a family of its own.
    EXPECT_NE (first.getTypefacePtr()->getName(), platform::FontFamilyMap::resolve ("Tahoma"));
    EXPECT_GT (first.getStringWidthFloat ("Title"), 0.0f);
}
} // namespace
} // namespace font_table_test
} // namespace
