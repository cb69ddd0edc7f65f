/*
 * Compares a full paint with one built from partial repaints, and can show where two images
 * differ. Both functions take their loop bounds from the first image, so the second is expected to
 * have the same size.
 */
#include "support/PaintComparison.h"

#include <algorithm>
#include <cstdlib>

namespace quill::test
{
int unexplainedPixels (const juce::Image& whole, const juce::Image& painted, const juce::RectangleList<int>& paintedParts)
{
    const auto nearClipEdge = [&] (int x, int y)
    {
        // Only a rectangle's outermost rows and columns qualify: one with x 10 and width 20 has
        // edge columns 10 and 29.
        for (const auto& r : paintedParts)
            if (r.contains (x, y) && (x == r.getX() || x == r.getRight() - 1 || y == r.getY() || y == r.getBottom() - 1))
                return true;
        return false;
    };
    const juce::Image::BitmapData a (whole, juce::Image::BitmapData::readOnly), b (painted, juce::Image::BitmapData::readOnly);
    int count = 0;
    for (int y = 0; y < whole.getHeight(); ++y)
        for (int x = 0; x < whole.getWidth(); ++x)
        {
            const auto p = a.getPixelColour (x, y), q = b.getPixelColour (x, y);
            if (p == q)
                continue;
            const auto off = std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                         std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
            // A difference of 3 on an edge pixel is forgiven; 4 there, or 1 in the interior,
            // counts.
            if (off > 3 || ! nearClipEdge (x, y))
                ++count;
        }
    return count;
}

juce::Image markDifferences (const juce::Image& a, const juce::Image& b)
{
    auto marked = b.createCopy();
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                marked.setPixelAt (x, y, juce::Colours::magenta);
    return marked;
}
} // namespace quill::test
