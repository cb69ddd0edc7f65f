/*
 * Keeps the facts about each accidental in one table and answers queries from the row at the
 * enum's value. The row lookup gives null outside the table, and each getter turns that into its
 * own neutral result. Icon geometry is read from the embedded SVG: its view box supplies the
 * proportions, the table the drawn height, and computeWidthSpc combines them.
 */
#include "products/izt/Accidental.h"

#include <EmbeddedResources.h>

namespace izt
{
namespace
{
struct IztAccidentalRow
{
    const char* name;
    // In thousandths of a semitone: 215 raises the pitch by 0.215 semitone, and the opposite sign
    // of each pair lowers it by as much.
    int offset;
    float iconRatio;
    int height;
    float hotSpot;
    bool raisedOnLine;
    // Points into the compiled-in data, which the row does not own; the length travels separately
    // in iconSize.
    const unsigned char* icon;
    size_t iconSize;
};

// Row order must match Accidental::Type, because the index is cast to the enum and back. The names
// are also what a serialised group contains, so text holding a renamed one would read as Plus.
const IztAccidentalRow iztAccidentalRows[] {
    { "Plus", 215, 0.5f, 32, 0.5f, true, embedded::resources::plus_svg, embedded::resources::plus_svgSize },
    { "Minus", -215, 0.5f, 32, 0.5f, true, embedded::resources::minus_svg, embedded::resources::minus_svgSize },
    { "Sharp", 72, 0.9f, 85, 0.49f, false, embedded::resources::sharp_svg, embedded::resources::sharp_svgSize },
    { "Flat", -72, 0.9f, 78, 0.71f, false, embedded::resources::flat_svg, embedded::resources::flat_svgSize },
    { "UpSeven", 171, 0.5f, 48, 0.5f, false, embedded::resources::up7_svg, embedded::resources::up7_svgSize },
    { "DownSeven", -171, 0.5f, 48, 0.5f, false, embedded::resources::down7_svg, embedded::resources::down7_svgSize },
    { "UpThirteen", 27, 0.5f, 48, 0.5f, false, embedded::resources::up13_svg, embedded::resources::up13_svgSize },
    { "DownThirteen", -27, 0.5f, 48, 0.5f, false, embedded::resources::down13_svg, embedded::resources::down13_svgSize },
};

const IztAccidentalRow* iztRowOf (Accidental::Type type)
{
    // An enum class can hold a number outside its named values, so the index is checked at both
    // ends.
    const auto index = (int) type;
    return index >= 0 && index < (int) std::size (iztAccidentalRows) ? &iztAccidentalRows[index] : nullptr;
}
} // namespace

Accidental::Type Accidental::fromString (const juce::String& text)
{
    for (size_t i = 0; i < std::size (iztAccidentalRows); ++i)
        if (text == iztAccidentalRows[i].name)
            return (Type) i;
    return Type::Plus;
}

juce::String Accidental::toString() const
{
    const auto* row = iztRowOf (type);
    return row != nullptr ? juce::String (row->name) : juce::String();
}

int Accidental::milliSemitonesOffset() const
{
    const auto* row = iztRowOf (type);
    return row != nullptr ? row->offset : 0;
}

float Accidental::getIconSizeRatio() const
{
    const auto* row = iztRowOf (type);
    return row != nullptr ? row->iconRatio : 0.0f;
}

Accidental::Props Accidental::getProps() const
{
    const auto* row = iztRowOf (type);
    return row != nullptr ? Props { row->height, row->hotSpot, row->raisedOnLine } : Props {};
}

juce::String Accidental::getSvgContent() const
{
    const auto* row = iztRowOf (type);
    return row != nullptr ? juce::String::fromUTF8 (reinterpret_cast<const char*> (row->icon), (int) row->iconSize) : juce::String();
}

juce::Rectangle<float> Accidental::parseViewBox() const
{
    return parseViewBox (getSvgContent());
}

juce::Rectangle<float> Accidental::parseViewBox (const juce::String& svgDocument)
{
    const auto xml = juce::parseXML (svgDocument);
    if (xml == nullptr || ! xml->hasTagName ("svg"))
        return {};
    juce::StringArray pieces;
    // Spaces and commas both separate. "0, 0, 20, 40" yields empty tokens between each comma and
    // space, and dropping them leaves the four numbers.
    pieces.addTokens (xml->getStringAttribute ("viewBox"), " ,", "");
    pieces.removeEmptyStrings();
    if (pieces.size() < 4)
        return {};
    const auto width = pieces[2].getFloatValue(), height = pieces[3].getFloatValue();
    // Text that is not a number reads as 0, so a malformed width or height is rejected here as
    // well.
    if (width <= 0.0f || height <= 0.0f)
        return {};
    return { pieces[0].getFloatValue(), pieces[1].getFloatValue(), width, height };
}

float Accidental::computeWidthSpc() const
{
    const auto box = parseViewBox();
    const auto height = (float) getProps().height;
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f)
        return height;
    // A view box 10 wide and 40 high, drawn 32 high, gives 10 / 40 * 32 = 8.
    return box.getWidth() / box.getHeight() * height;
}
} // namespace izt
