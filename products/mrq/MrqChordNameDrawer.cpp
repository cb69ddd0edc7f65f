/*
 * Turns a chord name into one outline by walking its characters with a running x position. The
 * root's length and the place of the slash decide which characters are shrunk and raised. Each
 * character picks its own font and offsets, and the collected glyphs become a path at the end.
 */
#include "products/mrq/MrqChordNameDrawer.h"

#include "engine/gfx/MusicFontProvider.h"

namespace mrq
{
namespace
{
// How far a sign is moved right of the letter before it and raised above the baseline.
constexpr float signShift = 2.0f;
// Like the other shifts here, a fixed distance that does not grow with the height given to
// buildPath.
constexpr float sharpRise = 7.0f;
constexpr float flatRise = 5.0f;

// The suffix is this much smaller and further raised.
constexpr float suffixScale = 0.75f;
constexpr float suffixRise = 5.0f;
} // namespace

int MrqChordNameDrawer::getRootTextLength (const juce::String& text)
{
    if (text.isEmpty())
        return 0;

    // The first character counts as the letter, whatever it is.
    int length = 1;
    for (int i = 1; i < text.length(); ++i)
    {
        const auto c = text[i];
        if (c == '#' || c == 'b')
        {
            ++length;
            continue;
        }

        if (c == 'm')
        {
            // In "Bbmin7" the flat makes the length 2 and the word "min" adds nothing. An "m" ends
            // the root whether it is counted or not.
            const auto word = text.substring (i, i + 3);
            if (word != "min" && word != "maj")
                ++length;
        }
        break;
    }
    return length;
}

juce::Path MrqChordNameDrawer::buildPath (const juce::String& text, float height)
{
    const auto textFont = gfx::MusicFontProvider::getTextFont (height);
    const auto music = gfx::MusicFontProvider::getMusicFace (height);

    const auto rootLength = getRootTextLength (text);
    const auto slash = text.indexOfChar ('/');

    juce::GlyphArrangement glyphs;
    float x = 0.0f;

    for (int i = 0; i < text.length(); ++i)
    {
        const auto c = text[i];
        auto font = textFont;
        auto glyph = juce::String::charToString (c);
        float shift = 0.0f;
        float y = 0.0f;

        if (c == '#' || c == 'b')
        {
            font = music.font;
            glyph = c == '#' ? music.sharp : music.flat;
            shift = signShift;
            y = c == '#' ? -sharpRise : -flatRise;
        }

        // In "Cm7/G" the root is 2 long and the slash is at 3, so only the "7" is suffix. Without
        // a slash the suffix runs to the end.
        const bool inSuffix = i >= rootLength && (slash < 0 || i < slash);
        if (inSuffix)
        {
            // Applied after the sign's font is chosen, so signs shrink as well and the rises add
            // up: the sharp in "C7#9" sits 7 + 5 = 12 above the baseline.
            font = font.withHeight (font.getHeight() * suffixScale);
            y -= suffixRise;
        }

        x += shift;
        glyphs.addLineOfText (font, glyph, x, y);
        // Measured with the final font and glyph, so the next character starts where this one
        // really ends.
        x += font.getStringWidthFloat (glyph);
    }

    juce::Path path;
    glyphs.createPath (path);
    return path;
}
} // namespace mrq
