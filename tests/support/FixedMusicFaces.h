#pragma once

#include "engine/gfx/MusicFontProvider.h"

namespace quill::test
{
// Outlines note names with DejaVu Sans Bold and Noto Music loaded from their files, so the
// shapes do not depend on what the font system picks; puts the installed fonts back after.
class FixedMusicFaces
{
public:
    FixedMusicFaces();
    ~FixedMusicFaces() { gfx::MusicFontProvider::setTypefaces (nullptr, nullptr); }

    FixedMusicFaces (const FixedMusicFaces&) = delete;
    FixedMusicFaces& operator= (const FixedMusicFaces&) = delete;

    juce::Typeface::Ptr text, music;
};
} // namespace quill::test
