/*
 * Checks how a chord name is split into a root and a smaller, raised suffix, and where buildPath
 * puts the glyphs of both. The outline tests build the expected glyphs one at a time with glyphOf,
 * cut the finished path back into those glyphs with pieceBounds, and compare bounding boxes with
 * expectNear. In the longer names a running x adds up advances, so an expected position depends on
 * the glyphs before it. With y growing downwards, a raised glyph has a negative offset.
 */
#include "products/mrq/MrqChordNameDrawer.h"

#include "support/FixedMusicFaces.h"

#include <gtest/gtest.h>

namespace mrq
{
namespace
{
namespace mrq_chord_name_drawer_test
{
namespace
{
TEST (MrqChordNameDrawer, RootTextLength)
{
    // An m belongs to the root unless it begins "maj" or "min": "Cm7" gives 2, "Cmaj7" and "Cmin"
    // give 1, yet "Cmi" gives 2. Each sign counts as one character, so "Bbb7" gives 3, and a slash
    // ends the root.
    const std::pair<const char*, int> cases[] {
        { "", 0 },      { "C", 1 },    { "Cm7", 2 },   { "Cmaj7", 1 }, { "Cmin", 1 }, { "F#m7", 3 },
        { "Bb", 2 },    { "Bbm", 3 },  { "C#m", 3 },   { "Cm", 2 },    { "Cmi", 2 },  { "Bbb7", 3 },
        { "C/E", 1 },   { "Abmaj7", 2 }, { "G7", 1 },  { "Dm/F", 2 },
    };
    for (const auto& [text, length] : cases)
        EXPECT_EQ (MrqChordNameDrawer::getRootTextLength (text), length) << text;
}

// One glyph's outline as the font draws it with its origin on the baseline at (x, y).
struct Glyph
{
    juce::Path path;
    // Distance to the next glyph's origin, which differs from the outline's width because of the
    // blank space at its sides.
    float advance = 0;
};

Glyph glyphOf (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement arrangement;
    arrangement.addLineOfText (font, text, 0, 0);
    Glyph glyph;
    arrangement.createPath (glyph.path);
    glyph.advance = font.getStringWidthFloat (text);
    return glyph;
}

// Holes count as well: a B made of an outer contour and two counters gives 3.
int subPathCount (const juce::Path& path)
{
    int count = 0;
    for (juce::Path::Iterator it (path); it.next();)
        count += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
    return count;
}

// The bounds of each piece of the path, a piece being as many sub-paths as its glyph has.
std::vector<juce::Rectangle<float>> pieceBounds (const juce::Path& path, const std::vector<Glyph>& glyphs)
{
    // The glyphs must be listed in drawing order, at least one of them, each with an outline, and
    // together they must account for every sub-path: the index below moves on without a bounds
    // check.
    std::vector<juce::Rectangle<float>> bounds;
    juce::Path piece;
    int glyph = 0, left = glyphs.empty() ? 0 : subPathCount (glyphs[0].path);
    for (juce::Path::Iterator it (path); it.next();)
    {
        // The count drops only at the start of a sub-path, since && skips the decrement for other
        // elements. With 3 sub-paths the starts see 3, 2 and 1; the fourth sees 0 and so opens the
        // next glyph.
        if (it.elementType == juce::Path::Iterator::startNewSubPath && left-- == 0)
        {
            bounds.push_back (piece.getBounds());
            piece.clear();
            // One less, because the start being handled is already the new glyph's first sub-path.
            left = subPathCount (glyphs[(size_t) ++glyph].path) - 1;
        }
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath: piece.startNewSubPath (it.x1, it.y1); break;
            case juce::Path::Iterator::lineTo: piece.lineTo (it.x1, it.y1); break;
            case juce::Path::Iterator::quadraticTo: piece.quadraticTo (it.x1, it.y1, it.x2, it.y2); break;
            case juce::Path::Iterator::cubicTo: piece.cubicTo (it.x1, it.y1, it.x2, it.y2, it.x3, it.y3); break;
            case juce::Path::Iterator::closePath: piece.closeSubPath(); break;
        }
    }
    // No later start closes the last piece, so it is added here.
    bounds.push_back (piece.getBounds());
    return bounds;
}

void expectNear (juce::Rectangle<float> actual, juce::Rectangle<float> expected, const char* what)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), 0.01f) << what;
    EXPECT_NEAR (actual.getY(), expected.getY(), 0.01f) << what;
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 0.01f) << what;
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 0.01f) << what;
}

class MrqChordNameOutline : public ::testing::Test
{
protected:
    // Declared before the fonts because members are initialised in order, and the initialisers
    // below already ask the provider for faces.
    quill::test::FixedMusicFaces faces;
    const float h = 20.0f;
    juce::Font text = gfx::MusicFontProvider::getTextFont (h);
    juce::Font small = text.withHeight (h * 0.75f);
    gfx::MusicFontProvider::MusicFace music = gfx::MusicFontProvider::getMusicFace (h);
    // Scaled from the music font's own height, which need not equal h.
    juce::Font smallMusic = music.font.withHeight (music.font.getHeight() * 0.75f);
};

TEST_F (MrqChordNameOutline, SingleLetterStartsAtItsOrigin)
{
    const auto path = MrqChordNameDrawer::buildPath ("C", h);
    expectNear (path.getBounds(), glyphOf (text, "C").path.getBounds(), "C");
    EXPECT_LT (path.getBounds().getX(), 2.0f);
    EXPECT_GT (path.getBounds().getY(), -h);
    // The small allowance lets a round letter dip slightly below the baseline.
    EXPECT_LE (path.getBounds().getBottom(), 0.5f);
}

TEST_F (MrqChordNameOutline, SuffixIsSmallerAndRaised)
{
    const auto c = glyphOf (text, "C");
    const auto seven = glyphOf (small, "7");
    const auto pieces = pieceBounds (MrqChordNameDrawer::buildPath ("C7", h), { c, seven });
    ASSERT_EQ (pieces.size(), 2u);
    expectNear (pieces[0], c.path.getBounds(), "C");
    expectNear (pieces[1], seven.path.getBounds().translated (c.advance, -5.0f), "7 of C7");
    // Compared with the full-size 7, so the three-quarter ratio is checked on the outline itself.
    EXPECT_NEAR (pieces[1].getHeight(), glyphOf (text, "7").path.getBounds().getHeight() * 0.75f, 0.01f);
}

TEST_F (MrqChordNameOutline, FlatInTheRootAndBassAfterTheSlashAtFullSize)
{
    const auto b = glyphOf (text, "B");
    const auto flat = glyphOf (music.font, music.flat);
    const auto slash = glyphOf (text, "/");
    const auto d = glyphOf (text, "D");
    const auto pieces = pieceBounds (MrqChordNameDrawer::buildPath ("Bb/D", h), { b, flat, slash, d });
    ASSERT_EQ (pieces.size(), 4u);

    // The gap of 2 comes only before a sign; the slash follows the flat by its plain advance.
    auto x = b.advance + 2.0f;
    expectNear (pieces[1], flat.path.getBounds().translated (x, -5.0f), "flat 2 right, 5 up");
    x += flat.advance;
    expectNear (pieces[2], slash.path.getBounds().translated (x, 0.0f), "slash on the baseline");
    x += slash.advance;
    expectNear (pieces[3], d.path.getBounds().translated (x, 0.0f), "D full size");
}

TEST_F (MrqChordNameOutline, FlatOfTheSuffixIsRaisedFurther)
{
    const auto f = glyphOf (text, "F");
    const auto sharp = glyphOf (music.font, music.sharp);
    const auto m = glyphOf (text, "m");
    const auto seven = glyphOf (small, "7");
    const auto flat = glyphOf (smallMusic, music.flat);
    const auto five = glyphOf (small, "5");
    const auto pieces = pieceBounds (MrqChordNameDrawer::buildPath ("F#m7b5", h), { f, sharp, m, seven, flat, five });
    ASSERT_EQ (pieces.size(), 6u);

    auto x = f.advance + 2.0f;
    expectNear (pieces[1], sharp.path.getBounds().translated (x, -7.0f), "sharp 2 right, 7 up");
    x += sharp.advance;
    expectNear (pieces[2], m.path.getBounds().translated (x, 0.0f), "m of the root");
    x += m.advance;
    expectNear (pieces[3], seven.path.getBounds().translated (x, -5.0f), "7 of the suffix");
    x += seven.advance + 2.0f;
    // The suffix's rise of 5 and the flat's own 5 add up to 10.
    expectNear (pieces[4], flat.path.getBounds().translated (x, -10.0f), "flat of the suffix");
    x += flat.advance;
    expectNear (pieces[5], five.path.getBounds().translated (x, -5.0f), "5 of the suffix");
}

TEST_F (MrqChordNameOutline, SignsAreAboutAsTallAsTheLetters)
{
    const auto letter = glyphOf (text, "B").path.getBounds().getHeight();
    const auto sharp = glyphOf (music.font, music.sharp).path.getBounds().getHeight();
    EXPECT_GT (sharp, letter * 0.8f);
    EXPECT_LT (sharp, letter * 1.2f);
}

TEST_F (MrqChordNameOutline, EmptyNameIsEmpty)
{
    const auto path = MrqChordNameDrawer::buildPath ("", h);
    EXPECT_TRUE (path.isEmpty());
    EXPECT_TRUE (path.getBounds().isEmpty());
}
} // namespace
} // namespace mrq_chord_name_drawer_test
} // namespace
} // namespace mrq
