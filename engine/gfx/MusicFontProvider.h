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

    // Uses these faces until reset; the music face is taken as the fallback one (its signs at
    // U+266F and U+266D). Null typefaces go back to the installed fonts.
    static void setTypefaces (juce::Typeface::Ptr text, juce::Typeface::Ptr music);

    static constexpr const char* hostMusicFamily = "Opus Std";
    static constexpr const char* fallbackMusicFamily = "Noto Music";

    // Height of the host's music face against the letters', and the fallback face's.
    static constexpr float hostMusicHeightRatio = 1.75f;
    static constexpr float fallbackMusicHeightRatio = 1.35f;
};
} // namespace gfx
