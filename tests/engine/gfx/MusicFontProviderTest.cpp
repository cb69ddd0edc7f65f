/*
 * Checks that single music signs as the host writes them come back as Unicode musical symbols in a
 * font that can draw them, while other text passes through unchanged. The text and the font height
 * are compared directly, and the outline is measured to prove that something is really drawn.
 */
#include "engine/gfx/MusicFontProvider.h"

#include "support/FixedMusicFaces.h"

#include <gtest/gtest.h>

namespace
{
namespace music_font_provider_test
{
// Lays the text out in the glyph's own font and measures the outline, so an empty rectangle means
// that nothing would be drawn.
juce::Rectangle<float> inkOf (const gfx::MusicFontProvider::HostGlyph& glyph)
{
    juce::GlyphArrangement arrangement;
    arrangement.addLineOfText (glyph.font, glyph.text, 0.0f, 0.0f);
    juce::Path path;
    arrangement.createPath (path);
    return path.getBounds();
}

TEST (MusicFontProvider, HostSignsStandInAsTheirUnicodeMusicalSymbols)
{
    const quill::test::FixedMusicFaces faces;
    ASSERT_NE (faces.music, nullptr);

    struct Case
    {
        juce::juce_wchar host;
        // Handed over together with the sign: 'B' and 0xb5 are looked up with it set, the other
        // signs without it.
        bool special;
        juce::juce_wchar unicode;
    };
    const Case cases[] {
        { 'b', false, 0x266d },    { '#', false, 0x266f },   { 'n', false, 0x266e },
        { 'B', true, 0x1d133 },    { 0xb5, true, 0x1d132 },  { '&', false, 0x1d11e },
    };
    std::vector<juce::Rectangle<float>> inks;
    for (const auto& c : cases)
    {
        const auto glyph = gfx::MusicFontProvider::getHostGlyph (juce::String::charToString (c.host), c.special, 40.0f);
        EXPECT_EQ (glyph.text, juce::String::charToString (c.unicode)) << (int) c.host;
        EXPECT_FLOAT_EQ (glyph.font.getHeight(), 40.0f);
        const auto ink = inkOf (glyph);
        EXPECT_GT (ink.getHeight(), 5.0f) << "no ink for " << (int) c.unicode;
        inks.push_back (ink);
    }
    // Each sign is a glyph of its own, not the font's missing-glyph box.
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j)
            EXPECT_NE (inks[i], inks[j]) << i << " and " << j;

    // Only a listed sign standing alone is replaced: "b" becomes 0x266d, but "bb" stays two
    // letters.
    EXPECT_EQ (gfx::MusicFontProvider::getHostGlyph ("x", false, 10.0f).text, "x");
    EXPECT_EQ (gfx::MusicFontProvider::getHostGlyph ("bb", false, 10.0f).text, "bb");
}
} // namespace music_font_provider_test
} // namespace
