#include "products/izt/AccidentalGroupSvgBuilder.h"
#include "support/Pixels.h"
#include "support/SvgRendering.h"

#include <gtest/gtest.h>

namespace izt
{
namespace
{
namespace accidental_group_svg_builder_test
{
using Type = Accidental::Type;
using Mode = AccidentalGroupSvgBuilder::CenteringMode;

AccidentalGroup groupOf (std::initializer_list<Type> types)
{
    AccidentalGroup group;
    for (auto type : types)
        group.addAccidental (Accidental (type));
    return group;
}

TEST (AccidentalGroupSvgBuilder, AnEmptyGroupGivesAnEmptySprite)
{
    AccidentalGroupSvgBuilder builder;
    for (auto mode : { Mode::SpaceBased, Mode::LineBased })
    {
        const auto sprite = builder.build ({}, mode);
        EXPECT_TRUE (sprite.svgContent.isEmpty());
        EXPECT_EQ (sprite.widthSpc, 0.0f);
        EXPECT_EQ (sprite.heightSpc, 0.0f);
        EXPECT_EQ (sprite.centerYSpc, 0.0f);
    }
}

// One plus sign fills 32 by 32 in both modes; over a note on a line its centre line is its
// bottom edge, so it stands half a space higher.
TEST (AccidentalGroupSvgBuilder, APlusSignSitsHigherOverALine)
{
    AccidentalGroupSvgBuilder builder;
    const auto space = builder.build (groupOf ({ Type::Plus }), Mode::SpaceBased);
    const auto line = builder.build (groupOf ({ Type::Plus }), Mode::LineBased);
    EXPECT_EQ (space.svgContent, line.svgContent);
    EXPECT_NEAR (space.widthSpc, 32.0f, 0.001f);
    EXPECT_NEAR (space.heightSpc, 32.0f, 0.001f);
    EXPECT_NEAR (space.centerYSpc, 16.0f, 0.001f);
    EXPECT_NEAR (line.centerYSpc, 32.0f, 0.001f);
    EXPECT_TRUE (space.svgContent.startsWith ("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32.00 32.00\">\n"
                                              "<rect x=\"0\" y=\"0\" width=\"32.00\" height=\"32.00\" fill=\"none\" stroke=\"none\" "
                                              "stroke-width=\"0\"/>\n<path d=\"M "));
    EXPECT_TRUE (space.svgContent.endsWith ("\" fill=\"#000\"/>\n</svg>"));
}

// Only the plus sign moves with the mode: the sprites of a plus and a sharp differ.
TEST (AccidentalGroupSvgBuilder, ModesDifferWhenOnlySomeSignsAreRaised)
{
    AccidentalGroupSvgBuilder builder;
    const auto group = groupOf ({ Type::Plus, Type::Sharp });
    const auto space = builder.build (group, Mode::SpaceBased);
    const auto line = builder.build (group, Mode::LineBased);
    // The sharp (85 tall, hot spot 0.49) spans -41.65 to 43.35; the plus -16 to 16 or -32 to 0.
    EXPECT_NEAR (space.heightSpc, 85.0f, 0.01f);
    EXPECT_NEAR (space.centerYSpc, 41.65f, 0.01f);
    EXPECT_NEAR (line.heightSpc, 85.0f, 0.01f);
    EXPECT_NEAR (line.centerYSpc, 41.65f, 0.01f);
    EXPECT_NE (space.svgContent, line.svgContent);
    EXPECT_NEAR (space.widthSpc, 32.0f + 4.0f + 34.0f, 0.01f);

    // A minus alone (4.2 of 40 units of ink around its middle, 3.36 at 32 tall) shows the raise
    // in its centre line.
    const auto minusSpace = builder.build (groupOf ({ Type::Minus }), Mode::SpaceBased);
    const auto minusLine = builder.build (groupOf ({ Type::Minus }), Mode::LineBased);
    EXPECT_NEAR (minusSpace.heightSpc, 3.36f, 0.01f);
    EXPECT_NEAR (minusLine.heightSpc, 3.36f, 0.01f);
    EXPECT_NEAR (minusSpace.centerYSpc, 1.68f, 0.01f);
    EXPECT_NEAR (minusLine.centerYSpc, 17.68f, 0.01f);
}

// Each accidental starts 4 units after the previous one's scaled view box.
TEST (AccidentalGroupSvgBuilder, TheSecondFlatStartsAfterTheFirstsWidthAndTheGap)
{
    AccidentalGroupSvgBuilder builder;
    const auto one = builder.build (groupOf ({ Type::Flat }), Mode::SpaceBased);
    const auto two = builder.build (groupOf ({ Type::Flat, Type::Flat }), Mode::SpaceBased);
    EXPECT_NEAR (one.widthSpc, 44.57f, 0.01f);
    EXPECT_NEAR (two.widthSpc, 48.57f + 44.57f, 0.01f);
    EXPECT_NEAR (two.centerYSpc, 0.71f * 78.0f, 0.01f);
}

TEST (AccidentalGroupSvgBuilder, PathDataHasEveryElementWithTwoDecimals)
{
    juce::Path path;
    path.startNewSubPath (1.0f, 2.5f);
    path.lineTo (3.125f, -4.0f); // an exact half, written as "%.2f" writes it
    path.quadraticTo (5.0f, 6.0f, 7.0f, 8.0f);
    path.cubicTo (9.0f, 10.0f, 11.0f, 12.0f, 13.005f, 14.0f);
    path.closeSubPath();
    EXPECT_EQ (AccidentalGroupSvgBuilder::pathToSvg (path, 2),
               "M 1.00 2.50 L 3.12 -4.00 Q 5.00 6.00, 7.00 8.00 C 9.00 10.00, 11.00 12.00, 13.01 14.00 Z");
    EXPECT_EQ (AccidentalGroupSvgBuilder::pathToSvg ({}, 2), "");
}

// The icons' invisible frames are left out of the outline, whatever marks them.
TEST (AccidentalGroupSvgBuilder, OutlinesLeaveOutFramesAndDefinitions)
{
    const auto outline = AccidentalGroupSvgBuilder::extractPathFromSvg (
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><defs><rect width="100" height="100"/></defs>)"
        R"(<rect class="a" width="100" height="100"/><rect fill="none" x="-50" width="10" height="10"/>)"
        R"(<g><path d="M10 20H30V40H10Z"/></g></svg>)");
    EXPECT_EQ (outline.getBounds(), juce::Rectangle<float> (10, 20, 20, 20));
    EXPECT_TRUE (AccidentalGroupSvgBuilder::extractPathFromSvg ("<g/>").isEmpty());
    EXPECT_TRUE (AccidentalGroupSvgBuilder::extractPathFromSvg ("no xml").isEmpty());
}

// Every accidental's sprite is well-formed and drawn by librsvg at the sprite's size, with ink.
TEST (AccidentalGroupSvgBuilder, SpritesAreDrawnByAnotherRenderer)
{
    AccidentalGroupSvgBuilder builder;
    for (int t = 0; t < 8; ++t)
    {
        const auto type = (Type) t;
        SCOPED_TRACE (Accidental (type).toString());
        const auto sprite = builder.build (groupOf ({ type, Type::Sharp }), Mode::LineBased);
        const juce::TemporaryFile file (".svg");
        ASSERT_TRUE (file.getFile().replaceWithText (sprite.svgContent));
        juce::ChildProcess lint;
        ASSERT_TRUE (lint.start (juce::StringArray { "xmllint", "--noout", file.getFile().getFullPathName() }));
        const auto complaints = lint.readAllProcessOutput();
        EXPECT_EQ (lint.getExitCode(), 0u) << complaints;
        const auto image = quill::test::renderSvgWithRsvg (sprite.svgContent, 1);
        ASSERT_TRUE (image.isValid());
        EXPECT_NEAR (image.getWidth(), sprite.widthSpc, 1.0f);
        EXPECT_NEAR (image.getHeight(), sprite.heightSpc, 1.0f);
        int dark = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                dark += image.getPixelAt (x, y).getBrightness() < 0.5f ? 1 : 0;
        EXPECT_GT (dark, 100);
    }

    // All eight in a row, for a person to look at in both modes.
    const auto all = groupOf ({ Type::Plus, Type::Minus, Type::Sharp, Type::Flat, Type::UpSeven, Type::DownSeven,
                                Type::UpThirteen, Type::DownThirteen });
    for (auto mode : { Mode::SpaceBased, Mode::LineBased })
    {
        const auto sprite = builder.build (all, mode);
        const auto image = quill::test::renderSvgWithRsvg (sprite.svgContent, 2);
        ASSERT_TRUE (image.isValid());
        EXPECT_NEAR (image.getWidth(), 2.0f * sprite.widthSpc, 2.0f);
        quill::test::saveArtifact (image, mode == Mode::LineBased ? "izt-sprite-line" : "izt-sprite-space");
    }
}
} // namespace accidental_group_svg_builder_test
} // namespace
} // namespace izt
