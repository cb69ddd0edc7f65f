/*
 * Turns an accidental group into one SVG sprite by gathering the glyphs in a single path. The
 * build method resets the outline and cursor, has appendAccidental scale and place each icon, then
 * moves the result to the origin and writes the document. Outline, cursor and mode are members, so
 * appendAccidental depends on what earlier calls left behind.
 */
#include "products/izt/AccidentalGroupSvgBuilder.h"

#include "engine/gfx/Numbers.h"
#include "products/mrq/MrqSvgBuilder.h"


namespace izt
{
SvgSprite AccidentalGroupSvgBuilder::build (const AccidentalGroup& group, CenteringMode newMode)
{
    outline.clear();
    cursor = 0.0f;
    mode = newMode;
    for (auto type : group.getAccidentals())
        appendAccidental (Accidental (type));
    if (outline.isEmpty())
        return {};

    // These bounds are a copy from before the move, so -bounds.getY() still tells how far the
    // note's centre line lies below the sprite's top. A Plus that fills its view box runs from -16
    // to 16 and gives 16; in line-based mode it runs from -32 to 0 and gives 32.
    const auto bounds = outline.getBounds();
    outline.applyTransform (juce::AffineTransform::translation (-bounds.getX(), -bounds.getY()));
    const auto width = gfx::toFixed (bounds.getWidth(), 2), height = gfx::toFixed (bounds.getHeight(), 2);
    const auto document = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + width + " " + height + "\">\n"
                          + "<rect x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height
                          + "\" fill=\"none\" stroke=\"none\" stroke-width=\"0\"/>\n" + "<path d=\"" + pathToSvg (outline, 2)
                          + "\" fill=\"#000\"/>\n" + "</svg>";
    return { document, -bounds.getY(), bounds.getHeight(), bounds.getWidth() };
}

void AccidentalGroupSvgBuilder::appendAccidental (Accidental accidental)
{
    const auto box = accidental.parseViewBox();
    // Leaving here keeps the division by the box height below valid, and the untouched cursor
    // leaves no hole for the skipped icon.
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f)
        return;
    auto glyph = extractPathFromSvg (accidental.getSvgContent());
    if (glyph.isEmpty())
        return;

    const auto props = accidental.getProps();
    const auto height = (float) props.height;
    // Lifts the glyph so that its hot spot lands on y = 0: a Sharp starts 0.49 * 85 = 41.65 above
    // the line.
    auto dy = -(props.hotSpot * height);
    if (mode == CenteringMode::LineBased && props.raisedOnLine)
        dy -= 16.0f;
    const auto scale = height / box.getHeight();
    // The order matters: the view box origin goes to 0, then the glyph is scaled, then placed.
    // Placing before scaling would scale the cursor and dy too.
    glyph.applyTransform (juce::AffineTransform::translation (-box.getX(), -box.getY())
                              .scaled (scale)
                              .translated (cursor, dy));
    outline.addPath (glyph);
    // The advance uses the view box width, not the outline's, so margins drawn into an icon still
    // count as spacing.
    cursor += accidental.computeWidthSpc() + gap;
}

juce::Path AccidentalGroupSvgBuilder::extractPathFromSvg (const juce::String& svgDocument)
{
    const auto xml = juce::parseXML (svgDocument);
    if (xml == nullptr || ! xml->hasTagName ("svg"))
        return {};

    juce::XmlElement glyphOnly ("svg");
    for (int i = 0; i < xml->getNumAttributes(); ++i)
        glyphOnly.setAttribute (xml->getAttributeName (i), xml->getAttributeValue (i));
    for (const auto* child : xml->getChildIterator())
    {
        // Only outlines are collected later, without regard to fill, so an invisible frame left in
        // would become part of the glyph and enlarge its bounds.
        const auto frame = child->hasTagName ("rect")
                           && (child->getStringAttribute ("class") == "a" || child->getStringAttribute ("fill") == "none");
        if (child->hasTagName ("defs") || frame)
            continue;
        // The new element takes ownership of its children, so it gets a copy while the parsed
        // document keeps its own.
        glyphOnly.addChildElement (new juce::XmlElement (*child));
    }

    juce::Path path;
    if (const auto drawable = juce::Drawable::createFromSVG (glyphOnly))
        collectPathsFromDrawable (*drawable, path);
    return path;
}

void AccidentalGroupSvgBuilder::collectPathsFromDrawable (const juce::Drawable& drawable, juce::Path& out)
{
    if (const auto* shape = dynamic_cast<const juce::DrawablePath*> (&drawable))
    {
        out.addPath (shape->getPath());
        return;
    }
    // Nested groups are walked depth first, and their paths join the same output in document
    // order.
    for (auto* child : drawable.getChildren())
        if (const auto* childDrawable = dynamic_cast<const juce::Drawable*> (child))
            collectPathsFromDrawable (*childDrawable, out);
}

juce::String AccidentalGroupSvgBuilder::pathToSvg (const juce::Path& path, int decimals)
{
    // The cello diagrams write their outlines in the same form.
    return mrq::MrqSvgBuilder::pathToSvg (path, decimals);
}
} // namespace izt
