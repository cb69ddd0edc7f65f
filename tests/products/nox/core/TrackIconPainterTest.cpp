/*
 * Checks the icon table, the painter that scales and caches its images, and how the icons look on
 * coloured track headers. The registry maps an id to encoded image data; the painter decodes and
 * resamples it for a whole-pixel height and keeps the result for later draws. Results are judged
 * by counting pixels that differ from a known background, so no reference picture is needed. The
 * last test also saves a contact sheet.
 */
#include "products/nox/core/TrackIconPainter.h"
#include "products/nox/core/TrackStyleFactoryPresetSvc.h"

#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace track_icon_painter_test
{
namespace
{
using IconId = TrackIconRegistry::IconId;

TEST (TrackIconRegistryTest, EveryIdHasItsOwnReadableImage)
{
    TrackIconRegistry registry;
    const auto& table = TrackIconRegistry::getIconTable();
    for (int i = 0; i < TrackIconRegistry::iconCount; ++i)
    {
        SCOPED_TRACE (i);
        // The table index and the id have to agree, because the registry is asked by id while the
        // duplicate check below reads the table by index.
        const auto* entry = registry.getIconEntry (static_cast<IconId> (i));
        ASSERT_NE (entry, nullptr);
        EXPECT_EQ (static_cast<int> (entry->id), i);
        // Compares the data addresses with those of the earlier entries, so two ids pointing at
        // the same embedded image fail even though both would decode.
        for (int j = 0; j < i; ++j)
            EXPECT_NE (table[static_cast<size_t> (j)].data, entry->data) << "shares its image with " << j;

        const auto image = juce::ImageFileFormat::loadFrom (entry->data, entry->size);
        ASSERT_TRUE (image.isValid());
        EXPECT_GE (image.getHeight(), 96);
    }
    // One id below the range and one just past it: both give null instead of reading outside the
    // table.
    EXPECT_EQ (registry.getIconEntry (static_cast<IconId> (-1)), nullptr);
    EXPECT_EQ (registry.getIconEntry (static_cast<IconId> (TrackIconRegistry::iconCount)), nullptr);
}

TEST (TrackIconPainterTest, IconsAreDrawnAtTheRoundedHeightFromOneCachedCopy)
{
    TrackIconRegistry registry;
    TrackIconPainter painter (registry);
    auto canvas = juce::Image (juce::Image::ARGB, 80, 80, true);

    {
        // The Graphics object lives in its own block so that drawing is finished before the pixels
        // are counted.
        juce::Graphics g (canvas);
        // A height of half a pixel draws nothing, and the failed call leaves no cache entry
        // either.
        EXPECT_FALSE (painter.drawIconWidthHeight (g, IconId::violin, 10, 10, 0.5f));
    }
    EXPECT_EQ (quill::test::countPixelsUnlike (canvas, canvas.getBounds(), juce::Colours::transparentBlack), 0);
    EXPECT_EQ (painter.getCachedImageCount(), 0u);

    {
        juce::Graphics g (canvas);
        // 23.6 rounds to 24, the height under which the copy is cached and fetched below.
        EXPECT_TRUE (painter.drawIconWidthHeight (g, IconId::violin, 10, 20, 23.6f));
    }
    const auto drawn = painter.getOrCreateResampled (IconId::violin, 24);
    EXPECT_EQ (drawn.getHeight(), 24);
    EXPECT_EQ (drawn.getWidth(), 24) << "square drawings stay square";
    const auto outside = [&canvas] (juce::Rectangle<int> r)
    { return quill::test::countPixelsUnlike (canvas, r, juce::Colours::transparentBlack); };
    EXPECT_GT (outside ({ 10, 20, 24, 24 }), 0);
    // The icon's box covers x 10 to 33 and y 20 to 43. The strips counted here end at y 20 or
    // begin at y 44 and x 34, so an icon drawn too large or too far down or right leaves pixels in
    // them.
    EXPECT_EQ (outside ({ 0, 0, 80, 20 }) + outside ({ 0, 44, 80, 36 }) + outside ({ 34, 0, 46, 80 }), 0)
        << "drawn unscaled inside its 24-pixel box at (10, 20)";

    {
        juce::Graphics g (canvas);
        // 24.4 also rounds to 24, so this draw reuses the copy made for 23.6.
        EXPECT_TRUE (painter.drawIconWidthHeight (g, IconId::violin, 40, 40, 24.4f));
    }
    EXPECT_EQ (painter.getCachedImageCount(), 1u) << "the second draw at that height decodes nothing new";
    // Image equality in JUCE compares the shared pixel data, not the pixel values, so this proves
    // that the very same copy is returned.
    EXPECT_TRUE (painter.getOrCreateResampled (IconId::violin, 24) == drawn);

    juce::Graphics g (canvas);
    // 41 is one past the last icon id.
    EXPECT_FALSE (painter.drawIconWidthHeight (g, static_cast<IconId> (41), 0, 0, 24.0f));
}

// All icons as the track headers show them, at both heights, on their family's colour with
// initials beside them, saved for a person to look at.
TEST (TrackIconPainterTest, EveryIconShowsOnItsFamilyColourAtBothHeights)
{
    // Indexed by icon id, so the order has to follow the enum; a missing entry would leave a null
    // pointer at the end.
    const char* initials[TrackIconRegistry::iconCount] = {
        "Vln", "Pno", "Tpt", "Fl", "Bsn", "Cbsn", "Hn", "Tbn", "Tba", "Vla", "Vc", "Db", "Hp", "Gtr",
        "E.Gt", "LP", "SG", "B.Gt", "Cl", "B.Cl", "Ob", "C.A.", "Timp", "Dr", "Cym", "Euph", "Picc",
        "Glk", "A.Gt", "Quads", "A.Sx", "B.Sx", "S.Sx", "T.Sx", "S.D.", "B.D.", "S.Cym", "Vox", "Whip",
        "Tri", "T.B.",
    };
    const juce::Colour fretted (0xff2ebfa5);

    TrackStyleFactoryPresetSvc presets;
    const auto familyColour = [&presets, fretted] (IconId id)
    {
        // The first row with the icon decides the colour when several rows share it.
        for (const auto& preset : presets.getPresets())
            if (preset.iconId == id)
                return preset.color;
        return fretted; // the two guitars no row names
    };

    TrackIconRegistry registry;
    TrackIconPainter painter (registry);
    constexpr int columns = 4, cellW = 300, cellH = 62;
    // Rounds up so that a partly filled last row gets its space: 41 icons in 4 columns need 11
    // rows.
    const int rows = (TrackIconRegistry::iconCount + columns - 1) / columns;
    std::vector<std::pair<juce::Rectangle<int>, juce::Rectangle<int>>> iconAreas;

    const auto sheet = quill::test::paintToImage (columns * cellW, rows * cellH, [&] (juce::Graphics& g)
    {
        for (int i = 0; i < TrackIconRegistry::iconCount; ++i)
        {
            const auto id = static_cast<IconId> (i);
            // Each cell starts 4 pixels in from its corner; icon 5 sits in column 1, row 1, at x
            // 304 and y 66.
            const int x = (i % columns) * cellW + 4, y = (i / columns) * cellH + 4;
            g.setColour (familyColour (id));
            g.fillRoundedRectangle (juce::Rectangle<int> (x, y, 170, 54).toFloat(), 4.0f);
            g.fillRoundedRectangle (juce::Rectangle<int> (x + 178, y + 12, 110, 30).toFloat(), 3.0f);

            EXPECT_TRUE (painter.drawIconWidthHeight (g, id, x + 6, y + 3, 48.0f)) << i;
            EXPECT_TRUE (painter.drawIconWidthHeight (g, id, x + 182, y + 15, 24.0f)) << i;
            // Pushed in id order, so the check after painting can look the areas up by the same
            // index.
            iconAreas.push_back ({ { x + 6, y + 3, 48, 48 }, { x + 182, y + 15, 24, 24 } });

            g.setColour (juce::Colours::black);
            g.setFont (juce::Font (18.0f, juce::Font::bold));
            g.drawText (initials[i], x + 60, y, 106, 54, juce::Justification::centredLeft);
            g.setFont (juce::Font (12.0f, juce::Font::bold));
            g.drawText (initials[i], x + 210, y + 12, 76, 30, juce::Justification::centredLeft);
            g.setColour (juce::Colours::white);
            g.setFont (juce::Font (10.0f));
            g.drawText (juce::String (i), x + 140, y + 38, 26, 14, juce::Justification::centredRight);
        }
    }, juce::Colour (0xff333333));
    quill::test::saveArtifact (sheet, "track-icons");

    for (int i = 0; i < TrackIconRegistry::iconCount; ++i)
    {
        const auto background = familyColour (static_cast<IconId> (i));
        const auto& [large, small] = iconAreas[static_cast<size_t> (i)];
        // Both boxes lie wholly on the coloured rectangles and clear of the text, so differing
        // pixels come from the icon. The limit is a twenty-fifth of the box: more than 92 pixels
        // of 2304 for the large one, more than 23 of 576 for the small one.
        EXPECT_GT (quill::test::countPixelsUnlike (sheet, large, background), 48 * 48 / 25) << i;
        EXPECT_GT (quill::test::countPixelsUnlike (sheet, small, background), 24 * 24 / 25) << i;
    }
}
} // namespace
} // namespace track_icon_painter_test
} // namespace
} // namespace nox
