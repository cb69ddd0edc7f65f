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

void MusicFontProvider::setTypefaces (juce::Typeface::Ptr text, juce::Typeface::Ptr music)
{
    setFaces() = { std::move (text), std::move (music) };
}
} // namespace gfx
