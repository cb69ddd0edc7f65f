/*
 * Loads two font files by absolute path and hands them to the music font provider as its text and
 * music faces.
 */
#include "support/FixedMusicFaces.h"

namespace quill::test
{
namespace
{
juce::Typeface::Ptr loadFace (const char* path)
{
    juce::MemoryBlock data;
    // A font file that cannot be read gives a null face, which a test can see in text or music.
    if (! juce::File (path).loadFileAsData (data))
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}
} // namespace

FixedMusicFaces::FixedMusicFaces()
    : text (loadFace ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")),
      music (loadFace ("/usr/share/fonts/truetype/noto/NotoMusic-Regular.ttf"))
{
    gfx::MusicFontProvider::setTypefaces (text, music);
}
} // namespace quill::test
