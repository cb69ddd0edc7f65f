/*
 * Applies a table of editor colours for one of two themes, starting with the dark one and a fixed
 * font. Each row pairs a colour id with its dark and light values, so one loop serves both themes
 * and a further themed colour needs only another row.
 */
#include "engine/gui/DarkTextEditor.h"

#include "engine/gfx/FontTable.h"

namespace
{
struct ThemeColour
{
    int id;
    juce::uint32 dark;
    juce::uint32 light;
};

constexpr ThemeColour themeColours[] {
    { juce::TextEditor::backgroundColourId, 0xff333333, 0xffffffff },
    { juce::TextEditor::textColourId, 0xffffffff, 0xff333333 },
    { juce::TextEditor::highlightColourId, 0xffcccccc, 0xffcccccc },
    { juce::TextEditor::highlightedTextColourId, 0xff333333, 0xffffffff },
    { juce::TextEditor::outlineColourId, 0xff111111, 0xffcccccc },
    { juce::TextEditor::focusedOutlineColourId, 0xffd3d3d3, 0xffd3d3d3 },
    { juce::CaretComponent::caretColourId, 0xffffffff, 0xff000000 },
};
} // namespace

DarkTextEditor::DarkTextEditor()
{
    setFont (gfx::getFont (gfx::FontStyle::style14));
    setTheme (Theme::dark);
}

void DarkTextEditor::setTheme (Theme newTheme)
{
    theme = newTheme;
    // Any theme value other than light takes the dark column.
    for (const auto& c : themeColours)
        setColour (c.id, juce::Colour (theme == Theme::light ? c.light : c.dark));

    // The text keeps the colour it was typed in unless it is recoloured.
    applyColourToAllText (findColour (juce::TextEditor::textColourId));
}
