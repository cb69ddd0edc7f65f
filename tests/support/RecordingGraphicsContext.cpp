/*
 * Hands drawing calls on to the wrapped target, after noting what they would draw. To place its
 * notes in the target's pixels it keeps its own transform, fill and opacity, which setOrigin,
 * addTransform, setFill and setOpacity change and which are pushed and popped in step with the
 * target's saved states. Rectangle fills meet in record, which reads that state together with the
 * target's clip. Clip and font are not mirrored but asked of the target when needed, so the target
 * has to receive each such call too.
 */
#include "support/RecordingGraphicsContext.h"

namespace quill::test
{
RecordingGraphicsContext::RecordingGraphicsContext (juce::LowLevelGraphicsContext& targetContext)
    : target (targetContext)
{
}

// Fills run in the order they were recorded, so overlapping and translucent ones blend as before.
// The areas are already in target pixels: g should use those same coordinates, without the
// component's transforms applied again.
void RecordingGraphicsContext::replay (juce::Graphics& g) const
{
    for (const auto& fill : fills)
    {
        g.setColour (fill.colour);
        g.fillRect (fill.area);
    }
}

void RecordingGraphicsContext::record (juce::Rectangle<float> area)
{
    // Gradients and image fills are counted before the clip is looked at, so one that lies wholly
    // outside the clip still counts.
    if (! state.fill.isColour())
    {
        ++other.nonPlainFills;
        return;
    }

    // Cut to the clip in local coordinates first: the clip bounds are the target's own answer.
    const auto clipped = area.getIntersection (target.getClipBounds().toFloat());
    // Opacity goes into the colour itself, so replay needs no state of its own: an opaque colour
    // at opacity 0.5 is kept at about half alpha.
    const auto colour = state.fill.colour.withMultipliedAlpha (state.opacity);

    if (clipped.isEmpty() || colour.isTransparent())
        return;

    // With a clip of 100 by 100 at the origin and a translation of (5, 5), an area at (90, 0) of
    // 20 by 10 is cut to 10 by 10 and kept at (95, 5). Under a rotation or shear the result is the
    // box around the transformed rectangle.
    fills.push_back ({ clipped.transformedBy (state.transform), colour });
}

bool RecordingGraphicsContext::isVectorDevice() const { return target.isVectorDevice(); }

void RecordingGraphicsContext::setOrigin (juce::Point<int> origin)
{
    // The new offset applies first and the older transform after it. Under a scale of 2, an origin
    // of (10, 0) puts the local zero at 20; the other order would put it at 10.
    state.transform = juce::AffineTransform::translation (origin.toFloat()).followedBy (state.transform);
    target.setOrigin (origin);
}

void RecordingGraphicsContext::addTransform (const juce::AffineTransform& transform)
{
    // Same order as in setOrigin: the newest transform works on local coordinates, before those
    // already in place.
    state.transform = transform.followedBy (state.transform);
    target.addTransform (transform);
}

float RecordingGraphicsContext::getPhysicalPixelScaleFactor() { return target.getPhysicalPixelScaleFactor(); }
bool RecordingGraphicsContext::clipToRectangle (const juce::Rectangle<int>& r) { return target.clipToRectangle (r); }
bool RecordingGraphicsContext::clipToRectangleList (const juce::RectangleList<int>& list) { return target.clipToRectangleList (list); }
void RecordingGraphicsContext::excludeClipRectangle (const juce::Rectangle<int>& r) { target.excludeClipRectangle (r); }
void RecordingGraphicsContext::clipToPath (const juce::Path& path, const juce::AffineTransform& transform) { target.clipToPath (path, transform); }

void RecordingGraphicsContext::clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& transform)
{
    target.clipToImageAlpha (image, transform);
}

bool RecordingGraphicsContext::clipRegionIntersects (const juce::Rectangle<int>& r) { return target.clipRegionIntersects (r); }
juce::Rectangle<int> RecordingGraphicsContext::getClipBounds() const { return target.getClipBounds(); }
bool RecordingGraphicsContext::isClipEmpty() const { return target.isClipEmpty(); }

void RecordingGraphicsContext::saveState()
{
    saved.push_back (state);
    target.saveState();
}

void RecordingGraphicsContext::restoreState()
{
    // A restore without a matching save leaves the mirrored state alone, since back() on an empty
    // vector is undefined; the target still gets the call.
    if (! saved.empty())
    {
        state = saved.back();
        saved.pop_back();
    }
    target.restoreState();
}

void RecordingGraphicsContext::beginTransparencyLayer (float opacity)
{
    // A layer shares the stack with saveState, because ending one brings back the state from
    // before it. Layers and saves must therefore be closed in the reverse order of their opening.
    saved.push_back (state);
    target.beginTransparencyLayer (opacity);
}

void RecordingGraphicsContext::endTransparencyLayer()
{
    if (! saved.empty())
    {
        state = saved.back();
        saved.pop_back();
    }
    target.endTransparencyLayer();
}

void RecordingGraphicsContext::setFill (const juce::FillType& fill)
{
    state.fill = fill;
    target.setFill (fill);
}

void RecordingGraphicsContext::setOpacity (float opacity)
{
    state.opacity = opacity;
    target.setOpacity (opacity);
}

void RecordingGraphicsContext::setInterpolationQuality (juce::Graphics::ResamplingQuality quality)
{
    target.setInterpolationQuality (quality);
}

void RecordingGraphicsContext::fillRect (const juce::Rectangle<int>& r, bool replaceExistingContents)
{
    record (r.toFloat());
    target.fillRect (r, replaceExistingContents);
}

void RecordingGraphicsContext::fillRect (const juce::Rectangle<float>& r)
{
    record (r);
    target.fillRect (r);
}

void RecordingGraphicsContext::fillRectList (const juce::RectangleList<float>& list)
{
    // Rectangles are recorded one by one in list order, so a list of three under a gradient adds 3
    // to nonPlainFills.
    for (const auto& r : list)
        record (r);
    target.fillRectList (list);
}

void RecordingGraphicsContext::fillPath (const juce::Path& path, const juce::AffineTransform& transform)
{
    ++other.paths;
    target.fillPath (path, transform);
}

void RecordingGraphicsContext::drawImage (const juce::Image& image, const juce::AffineTransform& transform)
{
    ++other.images;
    target.drawImage (image, transform);
}

void RecordingGraphicsContext::drawLine (const juce::Line<float>& line)
{
    ++other.lines;
    target.drawLine (line);
}

void RecordingGraphicsContext::setFont (const juce::Font& font) { target.setFont (font); }
const juce::Font& RecordingGraphicsContext::getFont() { return target.getFont(); }

void RecordingGraphicsContext::drawGlyph (int glyphNumber, const juce::AffineTransform& transform)
{
    ++other.glyphs;

    // The renderer draws the glyph's outline, one unit high, at the font's height and
    // horizontal scale, then moved by the transform.
    const auto& font = target.getFont();
    // Stored even when the font gives no typeface, then with character 0 and empty ink, so the
    // list keeps one entry for each glyph counted.
    Glyph glyph;
    if (auto typeface = font.getTypefacePtr())
    {
        juce::Path outline;
        typeface->getOutlineForGlyph (glyphNumber, outline);
        const auto height = font.getHeight();
        // At height 20 and horizontal scale 0.5, an outline 0.6 wide and 0.7 high becomes 6 by 14
        // before the two transforms. Unlike a fill, the ink is not cut to the clip.
        glyph.ink = outline.getBoundsTransformed (juce::AffineTransform::scale (height * font.getHorizontalScale(), height)
                                                      .followedBy (transform)
                                                      .followedBy (state.transform));
        // A glyph number can't be turned back into a character directly, so each printable ASCII
        // character is laid out until one gives this number. If several share a glyph, the lowest
        // code wins.
        for (juce::juce_wchar c = 32; c < 127 && glyph.character == 0; ++c)
        {
            juce::Array<int> numbers;
            juce::Array<float> offsets;
            typeface->getGlyphPositions (juce::String::charToString (c), numbers, offsets);
            if (numbers.size() == 1 && numbers[0] == glyphNumber)
                glyph.character = c;
        }
    }
    glyphs.push_back (glyph);

    target.drawGlyph (glyphNumber, transform);
}

juce::String RecordingGraphicsContext::getGlyphText() const
{
    juce::String text;
    // An unmatched glyph becomes a question mark, which keeps the text as long as the list of
    // glyphs.
    for (const auto& glyph : glyphs)
        text << juce::String::charToString (glyph.character == 0 ? '?' : glyph.character);
    return text;
}
} // namespace quill::test
