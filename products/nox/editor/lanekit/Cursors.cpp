/*
 * Turns a cursor number into a mouse cursor in two steps: a table lookup gives either a standard
 * type or embedded image data, and the cursor is then built from whichever of the two it holds.
 */
#include "products/nox/editor/lanekit/Cursors.h"

#include <NoxaraBinaryData.h>

#include <array>

namespace nox::cursors
{
namespace
{
Entry image (const unsigned char* data, std::size_t size, int hotSpotX, int hotSpotY)
{
    return { juce::MouseCursor::NormalCursor, data, size, hotSpotX, hotSpotY };
}

Entry standard (juce::MouseCursor::StandardCursorType type)
{
    return { type, nullptr, 0, 0, 0 };
}
} // namespace

Entry entry (int type)
{
    namespace bd = Noxara_BinaryData;
    // Built once, on the first call. A row's position is its cursor number, so the order must
    // match the Type enumeration: eraser is 6 and takes the seventh row.
    static const std::array<Entry, 13> table {
        standard (juce::MouseCursor::NormalCursor),
        image (bd::leftResize_png, bd::leftResize_pngSize, 15, 15),
        image (bd::rightResize_png, bd::rightResize_pngSize, 15, 15),
        image (bd::leftRightResize_png, bd::leftRightResize_pngSize, 15, 15),
        image (bd::pencil_png, bd::pencil_pngSize, 4, 28),
        image (bd::crayon_png, bd::crayon_pngSize, 5, 25),
        image (bd::eraser_png, bd::eraser_pngSize, 14, 25),
        image (bd::lasso_png, bd::lasso_pngSize, 15, 15),
        standard (juce::MouseCursor::PointingHandCursor),
        image (bd::phantom_png, bd::phantom_pngSize, 4, 28),
        image (bd::chomp_png, bd::chomp_pngSize, 4, 28),
        image (bd::hitPointer_png, bd::hitPointer_pngSize, 4, 28),
        image (bd::vertical_resize_png, bd::vertical_resize_pngSize, 15, 15),
    };

    if (type < 0 || type >= static_cast<int> (table.size()))
        return table[0];

    return table[static_cast<size_t> (type)];
}

juce::MouseCursor get (Type type)
{
    const auto s = entry (static_cast<int> (type));

    // Null image data is what marks a standard cursor; its size and hot spot are then not read.
    if (s.imageData == nullptr)
        return juce::MouseCursor (s.standard);

    const auto picture = juce::ImageCache::getFromMemory (s.imageData, static_cast<int> (s.imageSize));
    return juce::MouseCursor (picture, s.hotSpotX, s.hotSpotY);
}
} // namespace nox::cursors
