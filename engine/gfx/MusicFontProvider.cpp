/*
 * Chooses fonts for text and music signs, along with the characters that suit each font. Typefaces
 * given to setTypefaces come first; without a music face, the host's music family is used if
 * installed, and otherwise a fallback family. A returned font and its text belong together, since
 * the host family is given plain characters such as # and b where the others get Unicode signs.
 */
#include "engine/gfx/MusicFontProvider.h"

#include "engine/platform/FontFamilyMap.h"

namespace gfx
{
namespace
{
struct SetFaces
{
    juce::Typeface::Ptr text;
    juce::Typeface::Ptr music;
};

// Made on first use and shared by all callers, so a change of typefaces shows in fonts asked for
// afterwards.
SetFaces& setFaces()
{
    static SetFaces faces;
    return faces;
}

juce::Font fontOn (const juce::Typeface::Ptr& typeface, float height)
{
    return juce::Font (typeface).withHeight (height);
}
} // namespace

juce::Font MusicFontProvider::getTextFont (float height)
{
    if (setFaces().text != nullptr)
        return fontOn (setFaces().text, height);
    return juce::Font (juce::Font::getDefaultSansSerifFontName(), height, juce::Font::bold);
}

MusicFontProvider::MusicFace MusicFontProvider::getMusicFace (float textHeight)
{
    const juce::String sharpSign = juce::String::charToString ((juce::juce_wchar) 0x266f);
    const juce::String flatSign = juce::String::charToString ((juce::juce_wchar) 0x266d);
    const auto fallbackHeight = textHeight * fallbackMusicHeightRatio;

    if (setFaces().music != nullptr)
        return { fontOn (setFaces().music, fallbackHeight), sharpSign, flatSign };

    if (platform::FontFamilyMap::isInstalled (hostMusicFamily))
        return { juce::Font (hostMusicFamily, textHeight * hostMusicHeightRatio, juce::Font::bold), "#", "b" };

    return { juce::Font (fallbackMusicFamily, fallbackHeight, juce::Font::plain), sharpSign, flatSign };
}

// The text arrives in the host's notation. It passes unchanged when the host's own family draws
// it, and is translated to Unicode otherwise.
MusicFontProvider::HostGlyph MusicFontProvider::getHostGlyph (const juce::String& hostText, bool special, float height)
{
    const auto family = special ? hostSpecialMusicFamily : hostMusicFamily;
    if (setFaces().music == nullptr && platform::FontFamilyMap::isInstalled (family))
        return { juce::Font (family, height, juce::Font::plain), hostText };

    struct Sign
    {
        juce::juce_wchar host;
        juce::juce_wchar unicode;
    };
    static constexpr Sign signs[] {
        { 'b', 0x266d }, { '#', 0x266f }, { 'n', 0x266e }, { 'B', 0x1d133 }, { 0xb5, 0x1d132 }, { '&', 0x1d11e },
    };

    auto text = hostText;
    // Just a lone character is translated: "b" becomes U+266D, while "bb", an empty text or a
    // character without an entry stays as it is.
    if (hostText.length() == 1)
        for (const auto& sign : signs)
            if (hostText[0] == sign.host)
                text = juce::String::charToString (sign.unicode);

    if (setFaces().music != nullptr)
        return { fontOn (setFaces().music, height), text };
    return { juce::Font (fallbackMusicFamily, height, juce::Font::plain), text };
}

void MusicFontProvider::setTypefaces (juce::Typeface::Ptr text, juce::Typeface::Ptr music)
{
    // Replaces both faces together; a null one brings back the fallback for its kind.
    setFaces() = { std::move (text), std::move (music) };
}
} // namespace gfx
