#include "products/nox/lanes/RollNoteShapes.h"

#include "engine/gfx/Shapes.h"

#include <cmath>

namespace nox::roll
{
namespace
{
// Zooming makes new sizes all the time; past this many the old ones are let go.
constexpr std::size_t rollNoteShapesLimit = 256;
// Shapes of more pixels than this are only ever filled as paths: keeping them would cost more.
constexpr int rollNoteShapesMaxPixels = 1 << 16;

bool rollNoteShapesWhole (float value)
{
    return value == std::floor (value) && std::abs (value) < 1.0e6f;
}
} // namespace

template <typename MakePath>
const RollNoteShapes::Shape& RollNoteShapes::shapeFor (const Key& key, juce::Colour colour, MakePath&& makePath)
{
    if (const auto found = shapes.find (key); found != shapes.end())
        return found->second;

    if (shapes.size() >= rollNoteShapesLimit)
        shapes.clear();

    auto& shape = shapes[key];
    shape.path = makePath();
    takePixels (shape, colour);
    return shape;
}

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
    const auto& outline = shapeFor (key, colour, [&]
    {
        juce::Path shape, stroke;
        shape.addRoundedRectangle (area.withPosition (0.5f, 0.5f), cornerSize);
        juce::PathStrokeType (lineThickness).createStrokedPath (stroke, shape, {}, 1.0f);
        return stroke;
    });
    draw (g, outline, place, colour);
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
    const auto& fill = shapeFor (key, colour, [&]
    {
        return gfx::makeRoundedRectPath (area.withPosition (0.0f, 0.0f), cornerSize, true, true, true, true);
    });
    draw (g, fill, area.getPosition(), colour);
}

void RollNoteShapes::takePixels (Shape& shape, juce::Colour colour)
{
    const auto bounds = shape.path.getBounds().getSmallestIntegerContainer();

    if (bounds.isEmpty() || bounds.getX() < -1 || bounds.getY() < -1
        || bounds.getRight() * bounds.getBottom() > rollNoteShapesMaxPixels)
        return;

    // Drawn a pixel in from every side, so that no edge of the shape meets the image's sides;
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
    const auto clip = g.getClipBounds();
    const auto area = shape.pixels.translated (x, y);

    // The renderer moves an edge lying on or beyond the clip's right side just inside it, which
    // changes the pixel there; the clip's other sides change nothing inside.
    if (shape.pixels.isEmpty() || (area.getRight() >= clip.getRight() && area.getX() < clip.getRight()))
    {
        g.setColour (colour);
        g.fillPath (shape.path, juce::AffineTransform::translation (place.x, place.y));
        return;
    }

    // The ends filled with their own pixels (the colour at each pixel's coverage), placed so
    // that each pixel lands where it was taken.
    const auto fillWith = [&] (const juce::Image& end, int endX)
    {
        if (! end.isValid())
            return;
        g.setFillType (juce::FillType (end, juce::AffineTransform::translation (static_cast<float> (endX),
                                                                                static_cast<float> (y))));
        g.fillRect (juce::Rectangle<int> (endX, y, end.getWidth(), end.getHeight()));
    };
    fillWith (shape.leftEnd, x);
    fillWith (shape.rightEnd, x + shape.rightEndX);

    g.setColour (colour);
    for (const auto& r : shape.middle)
        g.fillRect (r.translated (x, y));
}
} // namespace nox::roll
