#include "products/nox/lanes/RollNoteNames.h"

#include <limits>

namespace nox::roll
{
namespace
{
// Far more than the names of all pitches; past this many the old ones are let go.
constexpr std::size_t rollNoteNamesLimit = 512;
} // namespace

const RollNoteNames::Line& RollNoteNames::lineFor (const juce::String& name, const juce::Font& font)
{
    if (font != linesFont)
    {
        lines.clear();
        linesFont = font;
    }

    if (const auto found = lines.find (name); found != lines.end())
        return found->second;

    if (lines.size() >= rollNoteNamesLimit)
        lines.clear();

    auto& line = lines[name];
    juce::Array<int> glyphNumbers;
    juce::Array<float> offsets;
    font.getGlyphPositions (name, glyphNumbers, offsets);
    // Laid out as the renderer lays out a line of text, with room for every glyph.
    line.glyphs.addCurtailedLineOfText (font, name, 0.0f, 0.0f, std::numeric_limits<float>::max(), false);

    for (int i = 1; i < offsets.size(); ++i)
        line.ends.add (offsets.getUnchecked (i));

    return line;
}

void RollNoteNames::draw (juce::Graphics& g, const juce::String& name, const juce::Font& font, juce::Rectangle<float> area)
{
    g.setFont (font);

    if (name.isEmpty() || ! g.getInternalContext().clipRegionIntersects (area.getSmallestIntegerContainer()))
        return;

    const auto& line = lineFor (name, font);
    auto glyphs = line.glyphs;

    // A glyph is left out, with all after it, once it would end more than a pixel past the box.
    for (int i = 0; i < line.ends.size() && i < glyphs.getNumGlyphs(); ++i)
    {
        if (line.ends.getUnchecked (i) > area.getWidth() + 1.0f)
        {
            glyphs.removeRangeOfGlyphs (i, -1);
            break;
        }
    }

    glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          juce::Justification::centredLeft);
    glyphs.draw (g);
}
} // namespace nox::roll
