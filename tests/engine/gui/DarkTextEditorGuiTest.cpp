/*
 * Checks the two looks of a text editor in two ways: by the colours registered for each theme and
 * by the pixels it paints. A theme change must also recolour text already in the editor, so the
 * painting test sets the text once, paints, switches to light and paints again.
 */
#include "engine/gui/DarkTextEditor.h"
#include "engine/gfx/FontTable.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace dark_text_editor_gui_test
{
namespace
{
using Theme = DarkTextEditor::Theme;

int pixelsLike (const juce::Image& image, juce::uint32 argb)
{
    // Leaves out 3 pixels at each edge so that the outline is not counted. A channel may differ by
    // up to 23 to allow for smoothed glyph edges, so 0x33 (51) matches 28 to 74. Alpha is not
    // compared.
    return quill::test::countPixels (image, image.getBounds().reduced (3), [argb] (juce::Colour c) {
        const juce::Colour wanted (argb);
        return std::abs (c.getRed() - wanted.getRed()) < 24 && std::abs (c.getGreen() - wanted.getGreen()) < 24
               && std::abs (c.getBlue() - wanted.getBlue()) < 24;
    });
}
} // namespace

TEST (DarkTextEditorTest, EachThemeSetsItsSevenColours)
{
    struct Case
    {
        Theme theme;
        juce::uint32 background, text, highlight, highlightedText, outline, focusedOutline, caret;
    };
    const Case cases[] {
        { Theme::dark, 0xff333333, 0xffffffff, 0xffcccccc, 0xff333333, 0xff111111, 0xffd3d3d3, 0xffffffff },
        { Theme::light, 0xffffffff, 0xff333333, 0xffcccccc, 0xffffffff, 0xffcccccc, 0xffd3d3d3, 0xff000000 },
    };

    for (const auto& c : cases)
    {
        DarkTextEditor editor;
        editor.setTheme (c.theme);
        EXPECT_EQ (editor.getTheme(), c.theme);
        // The IDs are JUCE's own for the text editor and its caret, read in the order of the
        // fields above.
        EXPECT_EQ (editor.findColour (0x1000200).getARGB(), c.background);
        EXPECT_EQ (editor.findColour (0x1000201).getARGB(), c.text);
        EXPECT_EQ (editor.findColour (0x1000202).getARGB(), c.highlight);
        EXPECT_EQ (editor.findColour (0x1000203).getARGB(), c.highlightedText);
        EXPECT_EQ (editor.findColour (0x1000205).getARGB(), c.outline);
        EXPECT_EQ (editor.findColour (0x1000206).getARGB(), c.focusedOutline);
        EXPECT_EQ (editor.findColour (0x1000204).getARGB(), c.caret);
    }

    // An editor whose theme was never set starts out dark, with a single line and the style14
    // font.
    DarkTextEditor fresh;
    EXPECT_EQ (fresh.getTheme(), Theme::dark);
    EXPECT_FALSE (fresh.isMultiLine());
    EXPECT_EQ (fresh.getFont(), gfx::getFont (gfx::FontStyle::style14));
}

// What the user sees, text typed before the theme changed included.
TEST (DarkTextEditorTest, ShowsWhiteOnDarkAndAfterTheLightThemeDarkOnWhite)
{
    DarkTextEditor editor;
    editor.setBounds (0, 0, 160, 24);
    editor.setText ("Strings Stem");

    auto image = quill::test::paintComponent (editor);
    quill::test::saveArtifact (image, "dark-text-editor-dark");
    // 160 by 24 less the margins leaves 154 by 18, or 2772 pixels. The background must take more
    // than 1000 of them, the thin letters only more than 20.
    EXPECT_GT (pixelsLike (image, 0xff333333), 1000) << "dark background";
    EXPECT_GT (pixelsLike (image, 0xffffffff), 20) << "white text";

    editor.setTheme (Theme::light);
    image = quill::test::paintComponent (editor);
    quill::test::saveArtifact (image, "dark-text-editor-light");
    EXPECT_GT (pixelsLike (image, 0xffffffff), 1000) << "white background";
    EXPECT_GT (pixelsLike (image, 0xff333333), 20) << "the text typed before is dark now";
}
} // namespace dark_text_editor_gui_test
} // namespace
