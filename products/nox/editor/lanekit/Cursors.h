#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>

namespace nox::cursors
{
// The key editor's mouse cursors. Stored as an int, so any number is a value of the type;
// those outside the list give the normal arrow.
enum Type : int
{
    normal = 0,
    leftResize = 1,
    rightResize = 2,
    leftRightResize = 3,
    pencil = 4,
    crayon = 5,
    eraser = 6,
    lasso = 7,
    pointingHand = 8,
    phantom = 9,
    chomp = 10,
    hitPointer = 11,
    verticalResize = 12,
};

// What a cursor is made of: a standard cursor, or an image compiled into the program with its
// hot spot in image pixels.
struct Entry
{
    juce::MouseCursor::StandardCursorType standard = juce::MouseCursor::NormalCursor;
    const unsigned char* imageData = nullptr;
    std::size_t imageSize = 0;
    int hotSpotX = 0, hotSpotY = 0;
};

// The table entry of a type; any number outside the enumeration gives the normal arrow's.
Entry entry (int type);

// The cursor of a type; any number outside the enumeration gives the normal arrow. Images are
// read through the image cache on every call.
juce::MouseCursor get (Type type);
} // namespace nox::cursors
