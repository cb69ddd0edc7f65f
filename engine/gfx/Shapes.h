#pragma once

#include <juce_graphics/juce_graphics.h>

namespace gfx
{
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
