#pragma once

#include <juce_graphics/juce_graphics.h>

namespace gfx
{
// The faces that outline note names: a bold sans-serif for the letters and a music face
// for the sharp and flat signs.
//
// The music face is the host's "Opus Std" where it is installed; it draws its signs for the
// characters "#" and "b" at 1.75 times the letters' height. Elsewhere the signs are U+266F and
// U+266D of "Noto Music", at a height that makes them about as tall as a capital letter
// (at 1.75 times they would tower over the letters).
//
// Tests set both faces from font files, so outlines do not depend on the machine's fonts.
class MusicFontProvider
{
public:
    struct MusicFace
    {
        juce::Font font;
        juce::String sharp;
        juce::String flat;
    };

    // The bold sans-serif face at that height.
    static juce::Font getTextFont (float height);

    // The music face for letters of that height, with the texts of its signs.
    static MusicFace getMusicFace (float textHeight);

    struct HostGlyph
    {
        juce::Font font;
        juce::String text;
    };

    // A glyph of the host's music fonts ("Opus Std", or "Opus Special Std" when special) at
    // that height. Where the host's font is missing, the same sign of "Noto Music" stands in:
    // "b", "#", "n", "B", U+00B5 and "&" become the flat, sharp, natural, quarter-tone flat,
    // quarter-tone sharp and treble clef of the Unicode musical symbols; any other text is
    // kept as it is.
    static HostGlyph getHostGlyph (const juce::String& hostText, bool special, float height);

    // Uses these faces until reset; the music face is taken as the fallback one (its signs at
    // U+266F and U+266D). Null typefaces go back to the installed fonts.
    static void setTypefaces (juce::Typeface::Ptr text, juce::Typeface::Ptr music);

    static constexpr const char* hostMusicFamily = "Opus Std";
    static constexpr const char* hostSpecialMusicFamily = "Opus Special Std";
    static constexpr const char* fallbackMusicFamily = "Noto Music";

    // Height of the host's music face against the letters', and the fallback face's.
    static constexpr float hostMusicHeightRatio = 1.75f;
    static constexpr float fallbackMusicHeightRatio = 1.35f;
};
} // namespace gfx
