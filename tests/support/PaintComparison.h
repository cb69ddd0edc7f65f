#pragma once

#include <juce_graphics/juce_graphics.h>

namespace quill::test
{
// Pixels of `painted` that differ from `whole` beyond what the renderer's rounding explains.
// Where a paint was clipped, a shape's anti-aliased edge pixel just inside the clip comes out
// up to a few levels off (the renderer's own behaviour, also in its text); any other difference
// is a fault: something not repainted, or drawn differently when clipped.
int unexplainedPixels (const juce::Image& whole, const juce::Image& painted, const juce::RectangleList<int>& paintedParts);

// The second image with the pixels that differ from the first painted magenta, to look at.
juce::Image markDifferences (const juce::Image& a, const juce::Image& b);
} // namespace quill::test
