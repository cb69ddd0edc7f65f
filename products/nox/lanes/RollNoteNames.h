#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>

namespace nox::roll
{
// The names written on roll notes, laid out once per name and font and placed in each note's
// box: a roll grid zoomed in shows thousands of names, mostly the same few, and laying a name
// out (glyph lookups and kerning) costs far more than drawing its glyphs.
class RollNoteNames
{
public:
    // As `g.setFont (font); g.drawText (name, area, juce::Justification::centredLeft, false)`:
    // the glyphs that fit the area's width (one pixel over allowed), centred on its height.
    void draw (juce::Graphics& g, const juce::String& name, const juce::Font& font, juce::Rectangle<float> area);

    // Names held, for tests.
    std::size_t size() const { return lines.size(); }
    void clear() { lines.clear(); }

private:
    // A name's glyphs at the origin, and where each glyph ends.
    struct Line
    {
        juce::GlyphArrangement glyphs;
        juce::Array<float> ends;
    };

    const Line& lineFor (const juce::String& name, const juce::Font& font);

    juce::Font linesFont;
    std::map<juce::String, Line> lines;
};
} // namespace nox::roll
