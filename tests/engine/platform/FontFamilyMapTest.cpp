#include "engine/platform/FontFamilyMap.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace
{
namespace font_family_map_test
{
namespace
{
TEST (FontFamilyMapTest, MissingFamiliesResolveToTheirInstalledStandIns)
{
    const std::pair<const char*, const char*> cases[] {
        { "Tahoma", "DejaVu Sans" }, { "Helvetica Neue", "Liberation Sans" }, { "Consolas", "DejaVu Sans Mono" },
        { "Courier New", "Liberation Mono" } };

    for (const auto& [family, standIn] : cases)
    {
        SCOPED_TRACE (family);
        EXPECT_EQ (platform::FontFamilyMap::getStandIn (family), standIn);
        // The set-up script installs every stand-in; a missing one would leave text invisible.
        EXPECT_TRUE (platform::FontFamilyMap::isInstalled (standIn));
        if (! platform::FontFamilyMap::isInstalled (family))
        {
            EXPECT_EQ (platform::FontFamilyMap::resolve (family), standIn);
        }
    }
}

TEST (FontFamilyMapTest, InstalledFamiliesStayAndUnknownOnesStillDraw)
{
    EXPECT_EQ (platform::FontFamilyMap::resolve ("DejaVu Serif"), "DejaVu Serif");
    EXPECT_EQ (platform::FontFamilyMap::getStandIn ("No Such Family"), "");

    const juce::Font font (platform::FontFamilyMap::resolve ("No Such Family"), 16.0f, juce::Font::plain);
    const auto image = quill::test::paintToImage (100, 30, [&] (juce::Graphics& g) {
        g.setFont (font);
        g.drawText ("Text", 0, 0, 100, 30, juce::Justification::centred, false);
    });
    // Counting pixels with an alpha above 128 picks out solid glyph strokes and ignores faint
    // antialiased edges.
    EXPECT_GT (quill::test::countPixels (image, image.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 128; }), 10);
}

TEST (FontFamilyMapTest, AFamilyListResolvesToItsFirstFoundFamily)
{
    // As drawings name their faces: "Arial" is not installed here, and a missing face draws nothing.
    const auto resolved = platform::FontFamilyMap::resolveList ("Arial, Helvetica, sans-serif");
    EXPECT_TRUE (platform::FontFamilyMap::isInstalled (resolved)) << resolved;
    EXPECT_EQ (platform::FontFamilyMap::resolveList ("Arial"), "Liberation Sans");
    EXPECT_EQ (platform::FontFamilyMap::resolveList ("No Such, DejaVu Serif"), "DejaVu Serif");
    EXPECT_EQ (platform::FontFamilyMap::resolveList ("No Such, monospace"), juce::Font::getDefaultMonospacedFontName());
    // With no match the list comes back as it was given, not empty as from getStandIn.
    EXPECT_EQ (platform::FontFamilyMap::resolveList ("No Such Family"), "No Such Family");
}
} // namespace
} // namespace font_family_map_test
} // namespace
