// Note names laid out once per name and font: written into any box they give exactly the
// pixels of the renderer's own text drawing, cut where it cuts, and never in an old font.
#include "products/nox/lanes/RollNoteNames.h"
#include "engine/gfx/FontTable.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace nox::roll
{
namespace
{
namespace roll_note_names_test
{
// Every box drawn into twice (laid out, then taken again) through one set of names gives the
// renderer's own pixels: whole names, names cut after a glyph or to nothing, boxes between
// pixels, low boxes, far places, boxes outside the clip and a change of font.
TEST (RollNoteNamesTest, KeptNamesGiveTheRenderersOwnPixels)
{
    const auto noteFont = gfx::getFont (gfx::fontStyle (11));
    const auto otherFont = gfx::getFont (gfx::fontStyle (4));
    const auto widthOf = [&] (const juce::String& text, int glyphs)
    {
        juce::Array<int> numbers;
        juce::Array<float> ends;
        noteFont.getGlyphPositions (text, numbers, ends);
        return ends[glyphs];
    };

    struct Case
    {
        const char* what;
        juce::String name;
        juce::Rectangle<float> area;
        juce::Font font;
        juce::Rectangle<int> clip;
    };
    const juce::Rectangle<int> all (0, 0, 1600, 40);
    const Case cases[] = {
        { "whole name", "A#4", { 14, 4, 40, 10 }, noteFont, all },
        { "another name", "C-1", { 14, 4, 40, 10 }, noteFont, all },
        { "the last glyph just fits", "A#4", { 14, 4, widthOf ("A#4", 3) - 1.0f, 10 }, noteFont, all },
        { "the last glyph a hair too wide", "A#4", { 14, 4, widthOf ("A#4", 3) - 1.01f, 10 }, noteFont, all },
        { "one glyph left", "G#9", { 14, 4, widthOf ("G#9", 1), 10 }, noteFont, all },
        { "no glyph fits", "G#9", { 14, 4, 1, 10 }, noteFont, all },
        { "between pixels", "F4", { 14.3f, 4.6f, 30.2f, 9.7f }, noteFont, all },
        { "a low box", "E2", { 20, 10, 30, 2 }, noteFont, all },
        { "far to the right", "D#3", { 1503, 20, 40, 12 }, noteFont, all },
        { "outside the clip", "D#3", { 100, 20, 40, 12 }, noteFont, { 200, 0, 100, 40 } },
        { "cut by the clip", "D#3", { 100, 20, 40, 12 }, noteFont, { 110, 0, 100, 40 } },
        { "another font", "A#4", { 14, 4, 60, 14 }, otherFont, all },
        { "the first font again", "A#4", { 14, 4, 60, 14 }, noteFont, all },
    };

    RollNoteNames names;

    for (const auto& c : cases)
    {
        const auto paint = [&] (bool kept)
        {
            return quill::test::paintToImage (1600, 40, [&] (juce::Graphics& g)
            {
                g.reduceClipRegion (c.clip);
                g.setColour (juce::Colour (0xddffffff));
                if (kept)
                {
                    names.draw (g, c.name, c.font, c.area);
                }
                else
                {
                    g.setFont (c.font);
                    g.drawText (c.name, c.area, juce::Justification::centredLeft, false);
                }
            }, juce::Colour (0xff702020));
        };
        const auto expected = paint (false);
        if (c.what == juce::String ("whole name"))
            EXPECT_GT (quill::test::countDifferingPixels (expected, quill::test::paintToImage (1600, 40, [] (juce::Graphics&) {}, juce::Colour (0xff702020))), 20)
                << "the name shows at all";
        EXPECT_EQ (quill::test::countDifferingPixels (expected, paint (true)), 0) << c.what << ", laid out";
        EXPECT_EQ (quill::test::countDifferingPixels (expected, paint (true)), 0) << c.what << ", taken again";
    }

    EXPECT_GT (names.size(), 0u);
}
} // namespace roll_note_names_test
} // namespace
} // namespace nox::roll
