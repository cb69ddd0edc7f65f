#include "products/mrq/MrqChordNameDrawer.h"
#include "products/mrq/MrqSvgBuilder.h"

#include "support/FixedMusicFaces.h"
#include "support/Pixels.h"
#include "support/SvgRendering.h"

#include <gtest/gtest.h>

namespace mrq
{
namespace
{
namespace mrq_svg_rendering_test
{
namespace
{
constexpr int zoom = 3;

juce::Image renderWithRsvg (const juce::String& svg) { return quill::test::renderSvgWithRsvg (svg, zoom); }
juce::Image turnBack (const juce::Image& image) { return quill::test::turnBy270Degrees (image); }

// An area of the upright diagram, in its own units.
juce::Rectangle<int> area (float x, float y, float w, float h)
{
    return juce::Rectangle<float> (x, y, w, h).transformedBy (juce::AffineTransform::scale ((float) zoom)).toNearestInt();
}

bool isDark (juce::Colour c) { return c.getBrightness() < 0.3f; }
bool isNutGrey (juce::Colour c) { return std::abs (c.getRed() - 0x9c) < 12 && std::abs (c.getBlue() - 0x9c) < 12; }

MrqFingering fullDiagram()
{
    MrqFingering f;
    f.setChordName ("F#m7b5");
    f.setBassNote ({ "Db", 3 });
    f.addOrUpdateSpot (4, 6, 1); // the C string
    f.addOrUpdateSpot (3, 4, 2);
    f.addOrUpdateSpot (2, 3, 3);
    f.setStringMode (1, MrqFingering::Open);
    f.setStringMode (3, MrqFingering::Muted);
    return f;
}

TEST (MrqSvgRendering, TurnedBackTheDiagramStandsUpright)
{
    quill::test::FixedMusicFaces faces;
    const auto svg = MrqSvgBuilder().buildDiagram (fullDiagram(), MrqDiagramSize::Default);

    const auto rendered = renderWithRsvg (svg);
    ASSERT_TRUE (rendered.isValid());
    EXPECT_EQ (rendered.getWidth(), 240 * zoom);
    EXPECT_EQ (rendered.getHeight(), 100 * zoom);

    const auto upright = turnBack (rendered);
    quill::test::saveArtifact (rendered, "mrq-diagram-as-imported");
    quill::test::saveArtifact (upright, "mrq-diagram-upright");

    using quill::test::countPixels;
    // The grey nut across the top of the grid, and no grey at the bottom.
    EXPECT_GT (countPixels (upright, area (35, 26, 50, 3), isNutGrey), 100);
    EXPECT_EQ (countPixels (upright, area (35, 226, 50, 8), isNutGrey), 0);

    // The spot on the C string at fret line 6 is in the leftmost column; nothing dark on the
    // A string's column at that line.
    EXPECT_GT (countPixels (upright, area (23, 145, 4, 10), isDark), 20);
    EXPECT_EQ (countPixels (upright, area (93, 145, 4, 10), isDark), 0);

    // The chord name above the nut, over the grid; the bass note left of fret line 3.
    EXPECT_GT (countPixels (upright, area (30, 0, 60, 15), isDark), 100);
    EXPECT_GT (countPixels (upright, area (0, 80, 17, 15), isDark), 50);
    EXPECT_EQ (countPixels (upright, area (0, 150, 17, 80), isDark), 0);

    // The open and muted marks sit in the band above the nut.
    EXPECT_GT (countPixels (upright, area (86, 19, 8, 7), isDark), 5);
    EXPECT_GT (countPixels (upright, area (46, 19, 8, 7), isDark), 5);
    EXPECT_EQ (countPixels (upright, area (66, 19, 8, 7), isDark), 0);

    // JUCE reads the document too.
    const auto xml = juce::parseXML (svg);
    ASSERT_NE (xml, nullptr);
    const auto drawable = juce::Drawable::createFromSVG (*xml);
    ASSERT_NE (drawable, nullptr);
    EXPECT_GT (drawable->getDrawableBounds().getWidth(), 100.0f);
}

TEST (MrqSvgRendering, OutlineAloneDrawsTheName)
{
    quill::test::FixedMusicFaces faces;
    const auto path = MrqChordNameDrawer::buildPath ("F#m7b5", 20.0f);
    const auto b = path.getBounds();
    const auto svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + juce::String (b.getRight() + 4) + "\" height=\""
                   + juce::String (b.getHeight() + 4) + "\"><path transform=\"translate(2," + juce::String (2 - b.getY())
                   + ")\" d=\"" + MrqSvgBuilder::pathToSvg (path, 2) + "\"/></svg>";
    const auto rendered = renderWithRsvg (svg);
    ASSERT_TRUE (rendered.isValid());
    quill::test::saveArtifact (rendered, "mrq-chord-name-outline");

    // Ink across the whole width: the six glyphs leave no wide gap.
    const auto columns = rendered.getWidth();
    int inkedColumns = 0;
    for (int x = 0; x < columns; ++x)
        inkedColumns += quill::test::countPixels (rendered, { x, 0, 1, rendered.getHeight() }, isDark) > 0 ? 1 : 0;
    EXPECT_GT (inkedColumns, columns * 3 / 5);
}
} // namespace
} // namespace mrq_svg_rendering_test
} // namespace
} // namespace mrq
