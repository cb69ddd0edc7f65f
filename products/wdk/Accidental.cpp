/*
 * Describes accidentals through one table, which supplies their names, pitch offsets and glyph
 * data, and renders a glyph as an image of a requested height. The image and its placement are
 * separate steps: the caller makes the image first, then passes it back with a target point to
 * learn where its top left corner goes.
 */
#include "products/wdk/Accidental.h"

#include "engine/gfx/MusicFontProvider.h"

namespace wdk
{
namespace
{
struct AccidentalRow
{
    Accidental::Type type;
    const char* text;
    int offset;
    const char* glyph; // UTF-8
    int symbolId;
    float anchorY;
};

// Each lookup below scans these rows, so a new type needs just a row here. A type without one gets
// empty text, an offset of 0 and default props.
const AccidentalRow accidentalRows[] {
    { Accidental::Type::Flat, "Flat", -1000, "b", 258, 0.7f },
    { Accidental::Type::Sharp, "Sharp", 1000, "#", 262, 0.5f },
    { Accidental::Type::QuarterFlat, "QuarterFlat", -500, "B", 259, 0.7f },
    { Accidental::Type::QuarterSharp, "QuarterSharp", 500, "\xc2\xb5", 261, 0.5f },
    { Accidental::Type::Natural, "Natural", 0, "n", 260, 0.5f },
};

const AccidentalRow* findAccidentalRow (Accidental::Type type)
{
    for (const auto& row : accidentalRows)
        if (row.type == type)
            return &row;
    return nullptr;
}
} // namespace

juce::String Accidental::typeToString (Type type)
{
    const auto* row = findAccidentalRow (type);
    return row != nullptr ? juce::String (row->text) : juce::String();
}

std::optional<Accidental::Type> Accidental::typeFromString (const juce::String& text)
{
    // The match is exact and case-sensitive: "Sharp" is found, "sharp" gives nullopt.
    for (const auto& row : accidentalRows)
        if (text == row.text)
            return row.type;
    return std::nullopt;
}

int Accidental::milliSemitonesOffset() const
{
    const auto* row = findAccidentalRow (type);
    return row != nullptr ? row->offset : 0;
}

Accidental::Props Accidental::getProps() const
{
    const auto* row = findAccidentalRow (type);
    if (row == nullptr)
        return {};

    Props props;
    // Glyph text can hold multi-byte UTF-8, as the QuarterSharp row does, and juce::String's plain
    // char constructor expects ASCII.
    props.glyph = juce::String::fromUTF8 (row->glyph);
    props.symbolId = row->symbolId;
    // The host draws its odd symbol ids from its special music font.
    props.specialFont = (row->symbolId % 2) != 0;
    props.glyphHeight = 80.0f;
    props.anchorX = 0.5f;
    props.anchorY = row->anchorY;
    return props;
}

juce::Image Accidental::getImageWithHeight (float height) const
{
    const auto props = getProps();
    const auto face = gfx::MusicFontProvider::getHostGlyph (props.glyph, props.specialFont, height);

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (face.font, face.text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);

    const auto bounds = path.getBounds();
    // An empty outline, such as that of an empty glyph text, returns a null image here and avoids
    // dividing by a zero height below.
    if (bounds.getHeight() <= 0.0f)
        return {};

    // The scale comes from the drawn outline, not the font size, so the ink fills the height: an
    // outline 20 high asked for at 40 is scaled by 2.
    const auto scale = height / bounds.getHeight();
    // The outline moves to the origin before it is scaled; in the other order the unscaled offset
    // would leave it out of place.
    path.applyTransform (juce::AffineTransform::translation (-bounds.getX(), -bounds.getY()).scaled (scale));

    // Rounding up keeps the right edge from being cut, and the minimum of 1 keeps a very thin
    // glyph's image valid.
    const auto width = juce::jmax (1, (int) std::ceil (bounds.getWidth() * scale));
    juce::Image image (juce::Image::ARGB, width, juce::jmax (1, juce::roundToInt (height)), true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    g.fillPath (path);
    return image;
}

juce::Point<int> Accidental::getImageTopLeftForTarget (juce::Point<int> target, const juce::Image& image) const
{
    const auto props = getProps();
    // The anchor is a fraction of the image that lands on the target: a flat of 20 x 40 aimed at
    // 100, 100 goes to 100 - 10 = 90 and 100 - 28 = 72.
    return { target.x - juce::roundToInt ((float) image.getWidth() * props.anchorX),
             target.y - juce::roundToInt ((float) image.getHeight() * props.anchorY) };
}
} // namespace wdk
