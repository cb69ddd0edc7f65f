#include "products/nox/lanes/RollNoteShapes.h"

#include "engine/gfx/Shapes.h"

#include <cmath>

namespace nox::roll
{
namespace
{
// Zooming makes new sizes all the time; past this many the old ones are let go.
constexpr std::size_t rollNoteShapesLimit = 256;
// Wider shapes than this are only ever filled as paths: their pixels would cost more to keep.
constexpr int rollNoteShapesMaxPixels = 1 << 16;

bool rollNoteShapesWhole (float value)
{
    return value == std::floor (value) && std::abs (value) < 1.0e6f;
}
} // namespace

void RollNoteShapes::drawRoundedOutline (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize,
                                         float lineThickness, juce::Colour colour)
{
    // The outlines drawn here lie half a pixel inside whole pixels.
    const auto place = area.getPosition() - juce::Point<float> (0.5f, 0.5f);

    if (! (rollNoteShapesWhole (place.x) && rollNoteShapesWhole (place.y))
        || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        g.setColour (colour);
        g.drawRoundedRectangle (area, cornerSize, lineThickness);
        return;
    }

    const Key key { true, area.getWidth(), area.getHeight(), cornerSize, lineThickness, colour.getARGB() };
    juce::Path stroke;

    if (shapes.find (key) == shapes.end())
    {
        juce::Path shape;
        shape.addRoundedRectangle (area.withPosition (0.5f, 0.5f), cornerSize);
        juce::PathStrokeType (lineThickness).createStrokedPath (stroke, shape, {}, 1.0f);
    }

    draw (g, shapeFor (key, colour, std::move (stroke)), place, colour);
}

void RollNoteShapes::fillRounded (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, juce::Colour colour)
{
    if (! (rollNoteShapesWhole (area.getX()) && rollNoteShapesWhole (area.getY()))
        || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        g.setColour (colour);
        gfx::fillRoundedRect (g, area, cornerSize, true, true, true, true);
        return;
    }

    const Key key { false, area.getWidth(), area.getHeight(), cornerSize, 0.0f, colour.getARGB() };
    juce::Path fill;

    if (shapes.find (key) == shapes.end())
        fill = gfx::makeRoundedRectPath (area.withPosition (0.0f, 0.0f), cornerSize, true, true, true, true);

    draw (g, shapeFor (key, colour, std::move (fill)), area.getPosition(), colour);
}

const RollNoteShapes::Shape& RollNoteShapes::shapeFor (const Key& key, juce::Colour colour, juce::Path&& path)
{
    if (const auto found = shapes.find (key); found != shapes.end())
        return found->second;

    if (shapes.size() >= rollNoteShapesLimit)
        shapes.clear();

    auto& shape = shapes[key];
    shape.path = std::move (path);
    takePixels (shape, colour);
    return shape;
}

void RollNoteShapes::takePixels (Shape& shape, juce::Colour colour)
{
    const auto bounds = shape.path.getBounds().getSmallestIntegerContainer();

    if (bounds.isEmpty() || bounds.getX() < -1 || bounds.getY() < -1
        || bounds.getRight() * bounds.getBottom() > rollNoteShapesMaxPixels)
        return;

    // Drawn a pixel in from every side: the renderer moves an edge lying on or beyond the
    // clip's side inside it, which a note drawn in the grid never meets (its clip leaves room);
    // the spare pixels must stay untouched.
    const auto width = bounds.getRight(), height = bounds.getBottom();
    juce::Image pixels (juce::Image::ARGB, width + 2, height + 2, true, juce::SoftwareImageType());
    {
        juce::Graphics g (pixels);
        g.setColour (colour);
        g.fillPath (shape.path, juce::AffineTransform::translation (1.0f, 1.0f));
    }

    // Compared as stored (premultiplied): a fully covered pixel holds the colour itself.
    const juce::Image::BitmapData data (pixels, juce::Image::BitmapData::readOnly);
    const auto at = [&] (int x, int y)
    {
        return reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x + 1, y + 1))->getNativeARGB();
    };

    for (int x = -1; x <= width; ++x)
        if (at (x, -1) != 0 || at (x, height) != 0)
            return;
    for (int y = 0; y < height; ++y)
        if (at (-1, y) != 0 || at (width, y) != 0)
            return;

    // The middle: columns alike, each pixel either untouched or fully covered (the colour
    // itself), so that plain fills give the same pixels.
    const auto full = colour.getPixelARGB().getNativeARGB();
    const auto sameColumns = [&] (int a, int b)
    {
        for (int y = 0; y < height; ++y)
            if (at (a, y) != at (b, y))
                return false;
        return true;
    };
    const auto plainColumn = [&] (int x)
    {
        for (int y = 0; y < height; ++y)
            if (at (x, y) != 0 && at (x, y) != full)
                return false;
        return true;
    };

    const auto centre = width / 2;
    auto left = centre, right = centre + 1;   // the middle is [left, right)

    if (plainColumn (centre))
    {
        while (left > 0 && sameColumns (left - 1, centre))
            --left;
        while (right < width && sameColumns (right, centre))
            ++right;
    }
    else
    {
        left = right = width;
    }

    if (right - left < 2)
        left = right = width;

    if (left < right)
        for (int y = 0; y < height; ++y)
            if (at (centre, y) == full)
                shape.middle.addWithoutMerging ({ left, y, right - left, 1 });

    shape.middle.consolidate();
    if (left > 0)
        shape.leftEnd = pixels.getClippedImage ({ 1, 1, left, height }).createCopy();
    if (right < width)
        shape.rightEnd = pixels.getClippedImage ({ right + 1, 1, width - right, height }).createCopy();
    shape.rightEndX = right;
    shape.pixels = { 0, 0, width, height };
}

void RollNoteShapes::draw (juce::Graphics& g, const Shape& shape, juce::Point<float> place, juce::Colour colour) const
{
    const auto x = static_cast<int> (place.x), y = static_cast<int> (place.y);
    const auto spare = shape.pixels.translated (x, y).expanded (1);

    if (shape.pixels.isEmpty() || ! g.getClipBounds().contains (spare))
    {
        g.setColour (colour);
        g.fillPath (shape.path, juce::AffineTransform::translation (place.x, place.y));
        return;
    }

    // Images are drawn at the colour's opacity; the ends already hold the colour's.
    g.setColour (juce::Colours::black);
    if (shape.leftEnd.isValid())
        g.drawImageAt (shape.leftEnd, x, y);
    if (shape.rightEnd.isValid())
        g.drawImageAt (shape.rightEnd, x + shape.rightEndX, y);

    g.setColour (colour);
    for (const auto& r : shape.middle)
        g.fillRect (r.translated (x, y));
}
} // namespace nox::roll
