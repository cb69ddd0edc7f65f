#pragma once

#include <juce_graphics/juce_graphics.h>

namespace gfx
{
// Calls `visit` with each dash of a dashed line as the graphics context's own dashed line makes
// them: the same dashes from the same start, worked out with the same arithmetic, so the same
// coordinates. For drawing only some of them, or gathering them into one shape.
template <typename Visit>
void forEachDash (juce::Line<float> line, const float* dashLengths, int numDashLengths, Visit&& visit)
{
    const juce::Point<double> delta ((line.getEnd() - line.getStart()).toDouble());
    const auto totalLen = delta.getDistanceFromOrigin();

    if (totalLen < 0.1)
        return;

    const auto onePixAlpha = 1.0 / totalLen;
    auto n = 0;

    for (double alpha = 0.0; alpha < 1.0;)
    {
        const auto lastAlpha = alpha;
        alpha += dashLengths[n] * onePixAlpha;
        n = (n + 1) % numDashLengths;

        if ((n & 1) != 0)
            visit (juce::Line<float> (line.getStart() + (delta * lastAlpha).toFloat(),
                                      line.getStart() + (delta * juce::jmin (1.0, alpha)).toFloat()));
    }
}

// Rounded rectangles whose corners are rounded one by one (flags in the order top-left,
// top-right, bottom-left, bottom-right; a false flag gives a square corner). They draw with
// the context's current colour or brush and change nothing else in it.
juce::Path makeRoundedRectPath (juce::Rectangle<float> area, float cornerSize,
                                bool topLeft, bool topRight, bool bottomLeft, bool bottomRight);

void fillRoundedRect (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize,
                      bool topLeft, bool topRight, bool bottomLeft, bool bottomRight);

// Strokes the outline half a pixel inside the area, so a one-pixel line sits on the pixel
// centres inside it.
void drawRoundedRect (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float lineThickness,
                      bool topLeft, bool topRight, bool bottomLeft, bool bottomRight);

// Fills the rounded shape with the current colour, then draws the image at its natural size
// centred in the area, cut to the shape.
void fillRoundedRectWithImage (juce::Graphics& g, juce::Rectangle<float> area, juce::Image& image, float cornerSize,
                               bool topLeft, bool topRight, bool bottomLeft, bool bottomRight);

// Filled triangles for arrows inside the box (x, y, w, h); the colour stays set afterwards.
void fillTriangleRight (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour);
void fillTriangleLeft (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour);
void fillTriangleUp (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour);
void fillTriangleDown (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour);
} // namespace gfx
