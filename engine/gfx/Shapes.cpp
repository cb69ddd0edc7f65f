/*
 * Builds rounded rectangles and triangles as paths and hands them to the graphics context to fill,
 * stroke or clip with. The rounded-rectangle functions share one path builder, so a fill and an
 * image clip over the same area have identical corners. The four arrow functions differ only in
 * the corner points they pass to one triangle helper. Nothing is kept between calls.
 */
#include "engine/gfx/Shapes.h"

namespace gfx
{
juce::Path makeRoundedRectPath (juce::Rectangle<float> area, float cornerSize,
                                bool topLeft, bool topRight, bool bottomLeft, bool bottomRight)
{
    juce::Path path;
    path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              cornerSize, cornerSize, topLeft, topRight, bottomLeft, bottomRight);
    return path;
}

void fillRoundedRect (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize,
                      bool topLeft, bool topRight, bool bottomLeft, bool bottomRight)
{
    g.fillPath (makeRoundedRectPath (area, cornerSize, topLeft, topRight, bottomLeft, bottomRight));
}

void drawRoundedRect (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float lineThickness,
                      bool topLeft, bool topRight, bool bottomLeft, bool bottomRight)
{
    const juce::Rectangle<float> inset { area.getX() + 0.5f, area.getY() + 0.5f,
                                         juce::jmax (area.getWidth() - 1.0f, 0.0f),
                                         juce::jmax (area.getHeight() - 1.0f, 0.0f) };
    g.strokePath (makeRoundedRectPath (inset, cornerSize, topLeft, topRight, bottomLeft, bottomRight),
                  juce::PathStrokeType (lineThickness));
}

void fillRoundedRectWithImage (juce::Graphics& g, juce::Rectangle<float> area, juce::Image& image, float cornerSize,
                               bool topLeft, bool topRight, bool bottomLeft, bool bottomRight)
{
    // Puts the clip back on return; the narrowed clip would otherwise cut whatever the caller
    // draws next.
    const juce::Graphics::ScopedSaveState saved (g);
    const auto shape = makeRoundedRectPath (area, cornerSize, topLeft, topRight, bottomLeft, bottomRight);
    g.fillPath (shape);
    g.reduceClipRegion (shape);
    g.drawImage (image, area, juce::RectanglePlacement::doNotResize);
}

namespace
{
void fillTriangle (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c,
                   juce::Colour colour)
{
    juce::Path triangle;
    triangle.addTriangle (a, b, c);
    g.setColour (colour);
    g.fillPath (triangle);
}
} // namespace

void fillTriangleRight (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour)
{
    // For a box at 0, 0 of 10 by 8 the tip is at (10, 4), the middle of the right edge; the other
    // arrows move the tip to their own edge.
    fillTriangle (g, { x, y }, { x + w, y + h / 2 }, { x, y + h }, colour);
}

void fillTriangleLeft (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour)
{
    fillTriangle (g, { x, y + h / 2 }, { x + w, y }, { x + w, y + h }, colour);
}

void fillTriangleUp (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour)
{
    fillTriangle (g, { x + w / 2, y }, { x, y + h }, { x + w, y + h }, colour);
}

void fillTriangleDown (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour)
{
    fillTriangle (g, { x, y }, { x + w, y }, { x + w / 2, y + h }, colour);
}
} // namespace gfx
