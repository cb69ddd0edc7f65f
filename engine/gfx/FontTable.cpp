/*
 * Turns a style number into a font by using it as an index into a fixed table. A row leads either
 * to the embedded display face or to a family name that goes through the platform's family map,
 * and both ways end with the row's point height. setFont goes through getFont too, so both give
 * the same result.
 */
#include "engine/gfx/FontTable.h"

#include "engine/gfx/Fonts.h"
#include "engine/platform/FontFamilyMap.h"

namespace gfx
{
namespace
{
struct Row
{
    const char* family; // null: the embedded display face
    const char* styleName;
    float points;
};

constexpr const char* tahoma = "Tahoma";
constexpr const char* helvetica = "Helvetica Neue";
constexpr const char* consolas = "Consolas";

// A row's position is its style number, so rows must not be moved, removed or merged, even equal
// ones. style5 is the sixth row: the embedded face at 32 points.
constexpr Row rows[] {
    { tahoma, "Regular", 12 },    { tahoma, "Regular", 10 },    { tahoma, "Regular", 9 },
    { tahoma, "Bold", 12 },       { tahoma, "Bold", 14 },       { nullptr, "", 32 },
    { nullptr, "", 28 },          { helvetica, "Bold", 14 },    { helvetica, "Regular", 12 },
    { helvetica, "Bold", 14 },    { helvetica, "Regular", 13 }, { helvetica, "Bold", 12 },
    { helvetica, "Regular", 12 }, { helvetica, "Regular", 13 }, { helvetica, "Bold", 12 },
    { helvetica, "Bold", 12 },    { helvetica, "Bold", 18 },    { helvetica, "Bold", 18 },
    { helvetica, "Bold", 7 },     { helvetica, "Bold", 33 },    { helvetica, "Bold", 25 },
    { helvetica, "Normal", 16 },  { helvetica, "Bold", 16 },    { consolas, "Regular", 13 },
    { helvetica, "Regular", 12 }, { helvetica, "Bold", 13 },    { helvetica, "Bold", 10 },
};

constexpr Row fallbackRow { helvetica, "Regular", 12 };
} // namespace

juce::Font getFont (FontStyle style)
{
    const auto index = static_cast<int> (style);
    // fontStyle casts any integer, so both ends are checked: -1 and 27 get the fallback row.
    const auto& row = (index >= 0 && index < (int) std::size (rows)) ? rows[index] : fallbackRow;

    if (row.family == nullptr)
        return Fonts::getRoundsBlack().withPointHeight (row.points);

    // The height given here is replaced by the point height at once.
    return juce::Font (platform::FontFamilyMap::resolve (row.family), row.styleName, 12.0f)
        .withPointHeight (row.points);
}

void setFont (juce::Graphics& g, FontStyle style)
{
    g.setFont (getFont (style));
}
} // namespace gfx
