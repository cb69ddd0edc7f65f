#pragma once

#include <juce_graphics/juce_graphics.h>

namespace mrq
{
// Outlines a chord or note name as chord symbols are printed: the root in bold sans-serif,
// sharps and flats as music signs, the suffix smaller and raised, a "/" and the bass name
// like the root.
class MrqChordNameDrawer
{
public:
    // The outline of all glyphs; the origin is the left end of the first character's
    // baseline (y grows downwards). An empty text gives an empty path.
    static juce::Path buildPath (const juce::String& text, float height);

    // Characters of the root: the letter, the "#" and "b" after it and a minor "m" (not the
    // start of "min" or "maj"). Cm7 → 2, Cmaj7 → 1, F#m7 → 3; an empty text → 0.
    static int getRootTextLength (const juce::String& text);
};
} // namespace mrq
