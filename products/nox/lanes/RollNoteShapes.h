#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <tuple>

namespace nox::roll
{
// The rounded shapes of roll notes, made once per size and colour and drawn at each note's
// place: a roll grid draws thousands of notes of a few sizes, and stroking and scanning a
// rounded outline costs far more than copying its pixels.
//
// A shape is kept as the pixels the renderer gives it at the origin: its rounded ends as small
// images and its straight middle as plain fills. Copied to a whole-pixel place these give the
// very pixels the renderer gives the shape there. Where that cannot be relied on (a place
// between pixels, a scaled context, a shape the clip's right side cuts, where the renderer
// treats edges differently) the shape is filled as a path, made once per size.
class RollNoteShapes
{
public:
    // As `g.setColour (colour); g.drawRoundedRectangle (area, cornerSize, lineThickness)`.
    void drawRoundedOutline (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float lineThickness,
                             juce::Colour colour);
    // As `g.setColour (colour); gfx::fillRoundedRect (g, area, cornerSize, true, true, true, true)`.
    void fillRounded (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, juce::Colour colour);

    // Shapes held, for tests.
    std::size_t size() const { return shapes.size(); }
    void clear() { shapes.clear(); }

private:
    // A shape at the origin: its path, and, where its pixels could be taken, its ends as images
    // and its middle as whole-pixel fills (all relative to the origin).
    struct Shape
    {
        juce::Path path;
        juce::Image leftEnd, rightEnd;
        int rightEndX = 0;
        juce::RectangleList<int> middle;
        juce::Rectangle<int> pixels;   // empty when only the path can be used
    };

    // Outline or fill, size, corner, line thickness (0 for a fill) and colour.
    using Key = std::tuple<bool, float, float, float, float, juce::uint32>;

    template <typename MakePath>
    const Shape& shapeFor (const Key& key, juce::Colour colour, MakePath&& makePath);
    static void takePixels (Shape& shape, juce::Colour colour);
    void draw (juce::Graphics& g, const Shape& shape, juce::Point<float> place, juce::Colour colour) const;

    std::map<Key, Shape> shapes;
};
} // namespace nox::roll
